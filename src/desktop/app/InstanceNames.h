#pragma once
#include <QString>

#include "app/StartNames.h"

// The start names of app/StartNames.h for the Qt side of the program.
inline const QString InstanceGuardName = QString::fromLatin1(InstanceGuardId);
inline const QString WakeMessageName = QString::fromLatin1(WakeMessageId);
