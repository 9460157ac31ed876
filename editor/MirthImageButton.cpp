#include "MirthImageButton.h"

namespace tarnquill
{

MirthImageButton::MirthImageButton()
    : juce::ImageButton (juce::String())
{
}

MirthImageButton::~MirthImageButton() = default;

void MirthImageButton::setHitArea (int x, int y, int width, int height)
{
    hitArea = { x, y, width, height };
}

// Left and top edges belong to the area, right and bottom edges do not.
bool MirthImageButton::hitTest (int x, int y)
{
    return hitArea.contains (x + getX(), y + getY());
}

}   // namespace tarnquill
