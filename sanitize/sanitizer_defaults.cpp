// Built into every program of a sanitizer build (VELTRANO_SANITIZE). The
// environment (ASAN_OPTIONS, UBSAN_OPTIONS, LSAN_OPTIONS) still overrides
// each setting.

extern "C" {

const char *__asan_default_options()
{
    // Leaks are reported at exit; a reported leak fails the run.
    // new_delete_type_mismatch compares the size given to a sized delete with
    // the allocation. The browser engine's library (built with g++, which
    // sizes its deletes) frees one of its own objects through a base of
    // another size when a page closes. Clang 14 does not size deletes unless
    // asked to (-fsized-deallocation, which this build does not use), so the
    // check never looks at a delete of ours.
    return "detect_leaks=1:check_initialization_order=1:strict_init_order=1:"
           "new_delete_type_mismatch=0";
}

const char *__ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

const char *__lsan_default_options()
{
    return "suppressions=" LSAN_SUPPRESSIONS ":print_suppressions=0";
}

} // extern "C"
