#include "platform/PointerMotion.h"

// No motion events here: the caller looks for the pointer itself.

namespace platform {

struct PointerMotion::Source {};

PointerMotion::PointerMotion(QObject* parent) : QObject(parent) {}

PointerMotion::~PointerMotion() = default;

bool PointerMotion::isAvailable() const
{
    return false;
}

}  // namespace platform
