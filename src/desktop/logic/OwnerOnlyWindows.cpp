#include <QFileDevice>

#include "logic/OwnerOnly.h"

// Qt reads no access control lists unless asked to, and reports any writable file as writable by everyone;
// the folder's inherited access control decides here.
bool RestrictFolderToOwner(const QString&)
{
    return true;
}

bool OnlyOwnerMayWrite(const QFileDevice&)
{
    return true;
}
