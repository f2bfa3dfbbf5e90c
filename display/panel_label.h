#pragma once

#include <QLabel>

// A label of the question panel, addressed as the drill addresses it: a caption,
// a left and top in panel pixels, visibility and a font size in points.
class PanelLabel final : public QLabel {
public:
    enum class Sizing {
        AutoSize, // the box follows the caption, growing right and down from its corner
        FixedBox, // the box keeps its designed size
    };
    enum class Background { Opaque, Transparent };

    PanelLabel(QWidget* panel, const QRect& design, Sizing sizing, Background background,
               const QColor& textColour, double points, Qt::Alignment alignment = Qt::AlignLeft);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);
    void append(const QString& more) { setCaption(caption() + more); }

    int left() const { return x(); }
    int top() const { return y(); }
    void setLeft(int left) { move(left, y()); }
    void setTop(int top) { move(x(), top); }

    // Whether the label is set to show, whatever its window is doing.
    bool visibleSetting() const { return !isHidden(); }

    double fontSize() const { return m_points; }
    void setFontSize(double points);

private:
    Sizing m_sizing;
    double m_points = 0;
};

// A font of the design in pixels at 96 dots per inch, so that text stays with the
// panel's pixel positions whatever resolution the desktop gives fonts.
QFont designFont(double points, bool bold = false);

// The family installed in place of the design's: IPA P Gothic, of the Debian package
// fonts-ipafont-gothic.
QString designSubstituteFamily();

// Maps the design's family to the fonts installed in its place. The program calls it
// before its QApplication exists; so do the tools and tests that show the window.
void prepareDesignFonts();
