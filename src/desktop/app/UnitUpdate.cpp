#include "app/UnitUpdate.h"

void StartUpdateCheck(bool)
{
    // The update check comes with the dialogs.
}
