#pragma once
#include "tools/pagecheck/page_check.h"

#include <tidy/tidy.h>

#include <functional>

// The checks tidy's parser leaves to a later pass (which costs a quarter of
// the parse on a large page) or does not make, done over the tree it built:
// elements that are not standard or no longer part of HTML, attributes it
// does not know, and a page that never declares its character encoding.
// Each problem goes to `report` with tidy's line and column.
void CheckPageTree(TidyDoc doc, const std::function<void(const PageProblem &)> &report);
