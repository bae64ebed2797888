#pragma once

#include <QFrame>

class ITimeSource;
class QLabel;
class QLineEdit;
class TKeyboardOneKey;

// A large one-line entry for the touch kiosk (its password page): a caption,
// the edit, an OK key, an X key that empties the edit, and two extra keys the
// owner gives a caption and a use. The edit takes its text from the
// on-screen keys: a change sends the focus away from it, so a tap on the
// edit never starts the system's own input.
class TFrameTouchTextField : public QFrame {
    Q_OBJECT
public:
    static constexpr int MaxTextLength = 50;

    TFrameTouchTextField(QWidget* parent, const QString& caption, bool showFirstExtraKey,
                         ITimeSource* time = nullptr);
    ~TFrameTouchTextField() override;

    // The trimmed text.
    QString GetText() const;
    // Sets the text without running the change handler.
    void SetText(const QString& text);
    void LayoutField();
    void SetColourScheme(int scheme);

    QWidget* pnlMain = nullptr;
    QLabel* lblCaptionMain = nullptr;
    QLineEdit* edtValue = nullptr;
    // The owner sets their captions, visibility and click handlers.
    TKeyboardOneKey* KeyOk = nullptr;
    TKeyboardOneKey* KeyX = nullptr;
    TKeyboardOneKey* KeyExtra1 = nullptr;
    TKeyboardOneKey* KeyExtra2 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ValueChanged();

    bool FChanging = false;
};
