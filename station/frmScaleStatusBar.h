#pragma once

#include <QIcon>
#include <QStatusBar>

class QLabel;

// The scale window's status bar: panel 0 carries the last message with its
// kind's picture (0 plain, 1 information, 2 error), panels 1 to 3 the state
// pictures of the device modules (3 not connected, 4 connected).
class TScaleStatusBar : public QStatusBar {
    Q_OBJECT
public:
    enum Image { ImgPlain = 0, ImgInfo = 1, ImgError = 2, ImgModuleDown = 3, ImgModuleUp = 4, ImgNone = -1 };

    explicit TScaleStatusBar(QWidget* parent = nullptr);

    // Panel 0: "<date time>: <title>" with the picture of kind; the text is
    // kept for the double click.
    void ShowStatusMessage(int kind, const QString& title, const QString& text);
    // The last text in the program's message box (error box for errors).
    void ShowLastStatusText();
    QString LastStatusText() const { return FLastStatusText; }

    QString PanelText(int panel) const;
    int PanelImage(int panel) const;
    void SetPanelImage(int panel, int image);

    static QIcon StatusIcon(int image);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    struct TPanel {
        QLabel* Icon = nullptr;
        QLabel* Text = nullptr;
        int Image = ImgNone;
    };
    TPanel FPanels[4];
    QString FLastStatusText;
};
