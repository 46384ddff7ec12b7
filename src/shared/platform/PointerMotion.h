#pragma once
#include <QObject>
#include <memory>

namespace platform {

// Tells when the mouse pointer moves anywhere on the screen, so that whoever follows the pointer can sleep
// while it rests instead of looking ten times a second. Where the system gives no such events, isAvailable()
// is false and the caller must look for itself.
class PointerMotion final : public QObject {
    Q_OBJECT
public:
    explicit PointerMotion(QObject* parent = nullptr);
    ~PointerMotion() override;

    bool isAvailable() const;

signals:
    // Once for each batch of motion events read together: during a movement many times a second, never
    // while the pointer rests.
    void moved();

private:
    struct Source;
    std::unique_ptr<Source> source_;
};

}  // namespace platform
