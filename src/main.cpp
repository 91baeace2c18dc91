#include "ui/application.h"

int main(int argc, char *argv[])
{
    return RunVeltrano(argc, argv);
}
