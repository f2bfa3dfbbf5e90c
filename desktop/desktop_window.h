#pragma once

#include "engine/form1.h"
#include "engine/question_speech.h"

#include <QWidget>

#include <unordered_map>

class FocusMark;
class MarkStyle;
class QLabel;
class QLineEdit;
class ShareCard;

// The drill window on the desktop: a Qt widget for every control of the engine's
// window, each named by its designer name, kept as the engine's state says, and
// passing the user's clicks, ticks, edits and the closing of the window to it.
//
// The design grows and shrinks with the window as one picture: every place, size and
// font is the design's times one scale, the largest at which the design fits, centred
// on the window's green. The engine keeps the design's own pixels.
class DesktopWindow final : public QWidget, private FormObserver {
public:
    explicit DesktopWindow(Form1& form, QWidget* parent = nullptr);
    ~DesktopWindow() override;

    Form1& form() const { return m_form; }
    // The widget that shows `control`, one of the form's, or nullptr when it is no `Widget`.
    template<typename Widget = QWidget>
    Widget* widgetOf(const ui::Control& control) const
    {
        return qobject_cast<Widget*>(m_widgets.at(&control));
    }
    // The sign that shows while the drill is held.
    const QWidget* heldSign() const;
    // How many times the design's size the window shows it.
    double scale() const { return m_scale; }
    // Opens at the design's size, or at the largest that fits the screen's free area with
    // the window manager's frame around it. The frame is known once the window is shown:
    // then the window is fitted again, and moved if its frame stands off the screen.
    void fitToScreen();
    // Full screen, for a projector, or back to the window as it stood before.
    void setFullScreen(bool full);
    // Offers sharing the drill to the web edition at `site`: S shows the link of the
    // window's settings and next drill there as a QR code (ShareCard) over the window,
    // the running drill held until the card closes.
    void offerSharing(const std::string& site);
    // The card that S shows, once S has been pressed; else nullptr.
    ShareCard* shareCard() const { return m_shareCard; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void controlChanged(const ui::Control& control) override;
    void waitStarting(int ms) override;
    void heldChanged() override;
    // Names the panel by what it now asks and, if `say`, says what is new in it, if
    // anything is.
    void speakPanel(bool say = true);
    // The panel as one object for screen readers, the mode buttons in their frames, the
    // pace and count boxes named by their captions.
    void describeForScreenReaders();
    // Places every control at the scale that fits the window's size.
    void layOut();
    void place(const ui::Control& control, QWidget* widget) const;
    void setTabOrder();
    void addShortcuts();
    // The keys of a lesson run from a presenter's remote: during a drill they step, go
    // back and hold it from anywhere in the window, but for the keys that type or move
    // the caret in the pace or count box; F5 and Esc at any time. On the panel they are
    // taken also between drills, doing nothing there, so that no focus frame shows on the
    // projector. Whether `key` was taken.
    bool presentationKey(QObject* watched, const QKeyEvent& key);
    // Esc: closes the print preview when it is open, else leaves full screen. A list and
    // the share card take their own Esc.
    void escape();
    // The focus to the panel, where the remote's keys and Space step the drill, with no frame.
    void takeFocusToPanel();
    // The text field of the pace or count box when it has the keyboard's focus, else nullptr.
    QLineEdit* settingBoxEditor() const;
    bool inSettingBox() const { return settingBoxEditor() != nullptr; }
    void openShareCard(const std::string& site);
    void shareCardClosed();
    // The window manager's frame around the window; none until it has framed it.
    QMargins frame() const;
    // The largest size of the design's shape whose frame, of margins `around`, fits the
    // screen's free area; the design's own size at most.
    QSize fittedSize(const QMargins& around) const;
    // Whether the window was fitted without a frame, and is now framed in the normal state.
    bool framedSinceFit() const;
    // Fits the window again once the frame it was fitted without is known.
    void fitOnceFramed();
    // Fits only the window's size to the frame it was fitted without.
    void sizeToFrame();
    void placeShareCard();

    Form1& m_form;
    std::unordered_map<const ui::Control*, QWidget*> m_widgets;
    double m_scale = 1;
    QPoint m_origin;     // where the design's top-left corner stands in the window
    QSize m_laidOutSize; // the window's size when the controls were last placed
    MarkStyle* m_markStyle;
    FocusMark* m_focusMark = nullptr;
    QLabel* m_heldSign = nullptr; // over the banner while the drill is held
    ShareCard* m_shareCard = nullptr;
    QuestionSpeech m_heard;          // what the panel said at the last step
    bool m_saidHeld = false;         // whether the screen reader was last told of the hold
    bool m_lookingBack = false;
    bool m_fitAwaitsFrame = false;   // fitted to the screen before the frame was known
    bool m_fullScreenAsked = false;  // full screen was asked for, and not left since
    bool m_startTakesFocus = false;  // スタート was clicked: its drill's first wait takes the focus
    bool m_resumeAfterShare = false; // the share card held the drill, and closing it goes on
};
