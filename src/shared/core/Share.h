#pragma once
// The free routines every window and both programs use: one include for all of them.
#include "core/settings/AppPath.h"
#include "core/settings/Conversion.h"
#include "core/settings/IniFile.h"
#include "core/settings/ServerUrls.h"
#include "core/system/Download.h"
#include "core/system/FileTimes.h"
#include "core/system/Folders.h"
#include "core/system/Messages.h"
