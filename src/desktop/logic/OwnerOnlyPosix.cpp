#include <QFile>
#include <QFileInfo>

#include "logic/OwnerOnly.h"

namespace {

constexpr QFileDevice::Permissions OthersMayWrite = QFileDevice::WriteGroup | QFileDevice::WriteOther;

}  // namespace

bool RestrictFolderToOwner(const QString& folder)
{
    // Changing a folder's permissions is reserved to its owner, so success also proves the folder is ours.
    if (!QFile::setPermissions(folder,
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return false;
    // Read back: some file systems (FAT, some network mounts) accept the change and keep their fixed modes.
    return !(QFileInfo(folder).permissions() & OthersMayWrite);
}

bool OnlyOwnerMayWrite(const QFileDevice& file)
{
    return !(file.permissions() & OthersMayWrite);
}
