#pragma once

class QWidget;

// Makes the window's magenta pixels see-through, as drawn right now (the title art has rounded corners in
// magenta). Call again after anything that changes the window's look or size. Without magenta the window
// stays a plain rectangle.
void ApplyMagentaColorKey(QWidget* window);
