/*
 * Builds a four-panel status bar in which panel 0 pairs an icon with a message and the other three
 * carry an icon alone. Each panel remembers the number of its picture, and that number serves as
 * state: ShowStatusMessage stores the message kind there, and a double click reads it back to
 * choose the message box. The full text is kept apart from the label, which shows just the time
 * and the title.
 */
#include "frmScaleStatusBar.h"

#include "frmAppMessages.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>

TScaleStatusBar::TScaleStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("statusBarInfo"));
    setSizeGripEnabled(false);
    // Only panel 0 gets a Text label and the stretch; the pointer stays null in panels 1 to 3,
    // which is why PanelText tests it.
    for (int i = 0; i < 4; ++i) {
        auto* box = new QWidget(this);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->setSpacing(4);
        FPanels[i].Icon = new QLabel(box);
        FPanels[i].Icon->setFixedSize(16, 16);
        layout->addWidget(FPanels[i].Icon);
        if (i == 0) {
            FPanels[i].Text = new QLabel(box);
            FPanels[i].Text->setObjectName(QStringLiteral("statusPanel0"));
            // A long reason is cut at the window's edge (whole in the tool
            // tip and on a double click) instead of widening the window.
            FPanels[i].Text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            FPanels[i].Text->setMinimumWidth(1);
            layout->addWidget(FPanels[i].Text, 1);
            addWidget(box, 1);
        } else {
            addPermanentWidget(box);
        }
    }
}

QIcon TScaleStatusBar::StatusIcon(int image) {
    static const QColor colours[] = {QColor(0x80, 0x80, 0x80), QColor(0x1e, 0x6f, 0xc8),
                                     QColor(0xd0, 0x20, 0x20), QColor(0xd0, 0x20, 0x20),
                                     QColor(0x20, 0xa0, 0x40)};
    // The check keeps the index inside the five colours. ImgNone (-1) gives an empty icon, so
    // SetPanelImage(panel, ImgNone) clears the label.
    if (image < 0 || image > 4)
        return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours[image]);
    // Kinds 0 to 2 are discs with a cross (error) or an "i"; 3 and 4 share one plug-like shape and
    // differ in colour alone.
    if (image <= ImgError) {
        painter.drawEllipse(QRectF(1, 1, 14, 14));
        painter.setPen(QPen(Qt::white, 2));
        if (image == ImgError) {
            painter.drawLine(QPointF(5, 5), QPointF(11, 11));
            painter.drawLine(QPointF(11, 5), QPointF(5, 11));
        } else {
            painter.drawLine(QPointF(8, 7), QPointF(8, 12));
            painter.drawPoint(QPointF(8, 4.5));
        }
    } else {
        painter.drawRoundedRect(QRectF(2, 4, 12, 8), 2, 2);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(6, 6, 4, 4));
    }
    return QIcon(pixmap);
}

void TScaleStatusBar::ShowStatusMessage(int kind, const QString& title, const QString& text) {
    FLastStatusText = text;
    if (kind == ImgPlain || kind == ImgInfo)
        FPanels[0].Text->setStyleSheet(QString());
    else if (kind == ImgError)
        FPanels[0].Text->setStyleSheet(QStringLiteral("color: #c00000;"));
    // The two-argument arg() fills both places in one pass, so a "%1" inside the title stays as it
    // is.
    FPanels[0].Text->setText(QStringLiteral("%1: %2").arg(
        QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat), title));
    FPanels[0].Text->setToolTip(text);
    SetPanelImage(0, kind);
}

void TScaleStatusBar::ShowLastStatusText() {
    if (FLastStatusText.isEmpty())
        return;
    // The picture number doubles as the kind of the last message; with a module picture or ImgNone
    // in panel 0 no box opens.
    if (PanelImage(0) == ImgError)
        ShowErrorMessage(FLastStatusText);
    else if (PanelImage(0) == ImgPlain || PanelImage(0) == ImgInfo)
        ShowInfoMessage(FLastStatusText);
}

QString TScaleStatusBar::PanelText(int panel) const {
    return panel >= 0 && panel < 4 && FPanels[panel].Text ? FPanels[panel].Text->text() : QString();
}

int TScaleStatusBar::PanelImage(int panel) const {
    return panel >= 0 && panel < 4 ? FPanels[panel].Image : ImgNone;
}

void TScaleStatusBar::SetPanelImage(int panel, int image) {
    if (panel < 0 || panel >= 4)
        return;
    // The number is stored even when StatusIcon has no picture for it, and PanelImage returns it
    // unchanged.
    FPanels[panel].Image = image;
    FPanels[panel].Icon->setPixmap(StatusIcon(image).pixmap(16, 16));
}

void TScaleStatusBar::mouseDoubleClickEvent(QMouseEvent* event) {
    QStatusBar::mouseDoubleClickEvent(event);
    ShowLastStatusText();
}
