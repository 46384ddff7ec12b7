// The floor of second_start_bench: a process that links Qt Core and ends at once.
#include <QtGlobal>

int main()
{
    return qVersion()[0] == '\0' ? 1 : 0;
}
