/*
 * Passes key presses to a callback whose answer decides whether Qt drops the event; other events
 * go through without calling it.
 */
#include "desktop/widgets/key_press_tap.h"

#include <QKeyEvent>

#include <utility>

KeyPressTap::KeyPressTap(QObject* owner, std::function<bool(QObject*, const QKeyEvent&)> take)
    : QObject(owner)
    , m_take(std::move(take))
{
}

bool KeyPressTap::eventFilter(QObject* watched, QEvent* event)
{
    return event->type() == QEvent::KeyPress && m_take(watched, *static_cast<QKeyEvent*>(event));
}
