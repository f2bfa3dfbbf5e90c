#pragma once

#include <QList>
#include <QString>

#include <vector>

class QWidget;

// What a screen reader gets of the drill window through Qt Accessibility (AT-SPI on
// Linux): each mode button within its frame, the frame a group named by its heading, and
// the question panel as one object without its labels, named by what it asks (nameAndSay).
namespace screen_reader {

struct ModeGroup {
    QWidget* frame;
    QString heading;
    QList<QWidget*> buttons;
};

// A pace or count box and the caption shown with it.
struct NamedBox {
    QWidget* box;
    QString caption;
};

// Gives `window`'s panel, mode groups and boxes their accessible shape, for as long as
// they live.
void describeWindow(QWidget* window, QWidget* panel, const std::vector<ModeGroup>& groups,
                    const std::vector<NamedBox>& boxes);

// Names the panel by its question and says `heard`: where Qt can announce (6.8 and
// later), as an announcement, heard wherever the focus is; before 6.8, as a change of the
// panel's name, which a screen reader speaks while the panel has the focus. An empty
// `heard` says nothing.
void nameAndSay(QWidget* panel, const QString& name, const QString& heard);

// Says `heard` as nameAndSay does, the panel's name kept.
void say(QWidget* panel, const QString& heard);

} // namespace screen_reader
