/*
 * Checks the modal message boxes and the timed notices that close by themselves. A modal call
 * returns only after its box is answered, so each test first hands WhenModalShown an action that
 * inspects and answers the box from inside, and only then makes the call. Notices return at once
 * and are followed through a QPointer that turns null when they are deleted. The language
 * resources and the registered kiosk window are shared by the whole process, so the fixture resets
 * them around the tests.
 */
#include "frmAppMessages.h"
#include "support/ModalDialogs.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "uMessageTexts.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Counts the return-to-main-page events a touch kiosk would get.
class FakeKiosk : public QObject {
public:
    int returns = 0;

protected:
    // Events sent or posted with a user-defined type arrive here; other types are ignored so that
    // the count covers returns only.
    void customEvent(QEvent* event) override {
        if (event->type() == kTouchScreenReturnEvent)
            ++returns;
    }
};

class GuiMessageBoxTest : public ::testing::Test {
protected:
    // Drops the shared resources so that a language chosen elsewhere does not change the captions
    // expected here.
    void SetUp() override { TFormResources::ReleaseInstance(); }
    // A test that stops at a failed ASSERT may leave a notice open for a minute, so leftover boxes
    // are deleted here. topLevelWidgets returns its own list, so deleting widgets does not disturb
    // the loop.
    void TearDown() override {
        SetTouchScreenWindow(nullptr);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<TFormAppMessages*>(widget))
                delete widget;
        TFormResources::ReleaseInstance();
    }

    // The leading "::" is needed: inside the class the plain name means this function and hides
    // the global template.
    static void WhenModalShown(std::function<void(TFormAppMessages*)> action) {
        ::WhenModalShown<TFormAppMessages>(std::move(action));
    }

    // Finds the button by its object name and gives null when there is none.
    static QPushButton* Button(TFormAppMessages* box, const char* name) {
        return box->findChild<QPushButton*>(QLatin1String(name));
    }
    // isVisibleTo tells whether the label would show whenever the box does, so the answer does not
    // depend on the box being on screen. The fixed order of names makes the lists comparable.
    static QStringList VisiblePictures(TFormAppMessages* box) {
        QStringList names;
        for (const char* name : {"ImgQuestion", "ImgWarning", "ImgError", "ImgSave", "ImgInfo"})
            if (box->findChild<QLabel*>(QLatin1String(name))->isVisibleTo(box))
                names << QLatin1String(name);
        return names;
    }
    static QStringList VisibleButtons(TFormAppMessages* box) {
        QStringList names;
        for (const char* name : {"BtnYes", "BtnOk", "BtnNo"})
            if (Button(box, name)->isVisibleTo(box))
                names << QLatin1String(name);
        return names;
    }
};

TEST_F(GuiMessageBoxTest, EachModalKindHasItsCaptionPictureAndButtons) {
    struct Case {
        const char* title;
        std::function<void(const QString&)> show;
        QString caption;
        QStringList pictures;
        QStringList buttons;
        const char* answer;
    };
    const Case cases[] = {
        {"error", ShowErrorMessage, QStringLiteral("Błąd..."), {"ImgError"}, {"BtnOk"}, "BtnOk"},
        {"info", ShowInfoMessage, QStringLiteral("Informacja..."), {"ImgInfo"}, {"BtnOk"}, "BtnOk"},
        {"warning", ShowWarningMessage, QStringLiteral("Ostrzeżenie..."), {"ImgWarning"}, {"BtnOk"}, "BtnOk"},
        {"question",
         [](const QString& t) { ShowQuestionMessage(t); },
         QStringLiteral("Pytanie..."),
         {"ImgQuestion"},
         {"BtnYes", "BtnNo"},
         "BtnNo"},
    };
    for (const Case& c : cases) {
        // The checks live inside the action, so they would be skipped silently if no box appeared;
        // this flag turns that into a failure.
        bool seen = false;
        WhenModalShown([&](TFormAppMessages* box) {
            seen = true;
            EXPECT_EQ(box->windowTitle(), c.caption) << c.title;
            EXPECT_EQ(box->findChild<QLabel*>(QStringLiteral("LblText"))->text(), QStringLiteral("Tekst"));
            EXPECT_EQ(VisiblePictures(box), c.pictures) << c.title;
            EXPECT_EQ(VisibleButtons(box), c.buttons) << c.title;
            EXPECT_EQ(box->size(), QSize(377, 154)) << c.title;
            EXPECT_TRUE(TestOutput::SaveScreenshot(
                box, QStringLiteral("gui_message_%1.png").arg(QLatin1String(c.title))));
            // Ends the modal loop; without an answer the call to c.show would not return.
            Button(box, c.answer)->click();
        });
        c.show(QStringLiteral("Tekst"));
        EXPECT_TRUE(seen) << c.title;
    }
}

TEST_F(GuiMessageBoxTest, ButtonsAreCentredByTheDesignedRule) {
    // Width 377: OK at 377/2 - 75/2 = 151; the middle 188.5 rounds to the even 188.
    WhenModalShown([](TFormAppMessages* box) {
        // In whole numbers 377/2 is 188 and 75/2 is 37, which gives 151.
        EXPECT_EQ(Button(box, "BtnOk")->x(), 151);
        box->done(TFormAppMessages::mrOk);
    });
    ShowInfoMessage(QStringLiteral("x"));
    WhenModalShown([](TFormAppMessages* box) {
        // "BtnYes" runs from 103 to 178 and "BtnNo" starts at 198, so the gap of 20 pixels is
        // centred on 188.
        EXPECT_EQ(Button(box, "BtnYes")->x(), 188 - 75 - 10);
        EXPECT_EQ(Button(box, "BtnNo")->x(), 188 + 10);
        box->done(TFormAppMessages::mrNo);
    });
    ShowQuestionMessage(QStringLiteral("x"));
}

TEST_F(GuiMessageBoxTest, QuestionIsTrueOnlyForYes) {
    struct Case {
        const char* title;
        std::function<void(TFormAppMessages*)> answer;
        bool expected;
    };
    // Escape and the window's close button must count as "no", so that leaving the box never
    // confirms anything.
    const Case cases[] = {
        {"yes", [](TFormAppMessages* box) { Button(box, "BtnYes")->click(); }, true},
        {"no", [](TFormAppMessages* box) { Button(box, "BtnNo")->click(); }, false},
        {"escape", [](TFormAppMessages* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
        {"closed", [](TFormAppMessages* box) { box->close(); }, false},
    };
    for (const Case& c : cases) {
        WhenModalShown(c.answer);
        EXPECT_EQ(ShowQuestionMessage(QStringLiteral("Czy?")), c.expected) << c.title;
    }
}

TEST_F(GuiMessageBoxTest, EscapeClosesAnErrorBox) {
    QPointer<TFormAppMessages> shown;
    WhenModalShown([&](TFormAppMessages* box) {
        shown = box;
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ShowErrorMessage(QStringLiteral("Błąd"));
    // The box is removed by a deferred delete, which waits for an event loop. None runs here after
    // the modal call, so the pending deletes are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull()) << "the box frees itself when it closes";
}

TEST_F(GuiMessageBoxTest, TimedNoticeClosesItselfWhileAModalBoxIsOpen) {
    QPointer<TFormAppMessages> notice;
    // Stays false unless the timer below finds the notice gone while the error box is still the
    // active modal window.
    bool noticeGoneWhileModal = false;
    WhenModalShown([&](TFormAppMessages* box) {
        // Shown while the error box runs its modal loop; the error box stays
        // open until the notice has gone on its own.
        notice = ShowTimedMessage(nullptr, QStringLiteral("Zapisano"), false, 30);
        // Owned by the error box, so the polling ends with it.
        auto* wait = new QTimer(box);
        // box is captured by value because it is a parameter of the outer action, which has
        // returned by the time the timer fires. The test's own variables may be captured by
        // reference, since ShowErrorMessage has not returned yet.
        QObject::connect(wait, &QTimer::timeout, box, [&, box] {
            if (notice && notice->isVisible())
                return;
            // Proves that the closing notice did not end the modal loop of the other box.
            noticeGoneWhileModal = QApplication::activeModalWidget() == box;
            box->done(TFormAppMessages::mrOk);
        });
        wait->start(5);
    });
    // Blocks until the timer above has closed the box, so the flag is final afterwards.
    ShowErrorMessage(QStringLiteral("Błąd"));
    EXPECT_TRUE(noticeGoneWhileModal);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(notice.isNull());
}

TEST_F(GuiMessageBoxTest, TimedNoticeReturnsTheKioskToItsMainPageOnlyWhenOneIsOpen) {
    // Nothing registered: the notice just closes.
    QPointer<TFormAppMessages> alone = ShowTimedMessage(nullptr, QStringLiteral("a"), false, 10);
    WAIT_UNTIL(alone.isNull(), 5000);

    auto kiosk = std::make_unique<FakeKiosk>();
    SetTouchScreenWindow(kiosk.get());
    // The long time keeps the notice from expiring by itself during the Escape check.
    QPointer<TFormAppMessages> notice = ShowTimedMessage(nullptr, QStringLiteral("b"), false, 60000);
    // Esc does not close a notice early: only its timer does.
    QTest::keyClick(notice.data(), Qt::Key_Escape);
    // Gives a close that the key might have started the chance to take effect before the notice is
    // checked.
    QCoreApplication::processEvents();
    ASSERT_FALSE(notice.isNull());
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(kiosk->returns, 0);
    // Restarts the countdown with a short time, so the test need not wait for the original minute.
    notice->StartCloseTimer(10);
    WAIT_UNTIL(notice.isNull(), 5000);
    // The event may arrive after the notice is gone, so the count is waited for and not read at
    // once.
    WAIT_EQ(kiosk->returns, 1, 5000);

    // The kiosk went away: its reference clears itself and nothing is posted.
    kiosk.reset();
    EXPECT_EQ(TouchScreenWindow(), nullptr);
    QPointer<TFormAppMessages> last = ShowTimedMessage(nullptr, QStringLiteral("c"), false, 10);
    WAIT_UNTIL(last.isNull(), 5000);
}

TEST_F(GuiMessageBoxTest, BigNoticeIsLargeRedAndBold) {
    struct Case {
        bool big;
        QSize size;
        int pointSize;
        QColor colour;
    };
    const Case cases[] = {{true, QSize(500, 200), 18, Qt::red}, {false, QSize(377, 100), 8, Qt::black}};
    // Both kinds share the save picture and the bold text and have no buttons; size, font size and
    // colour depend on the flag.
    for (const Case& c : cases) {
        QPointer<TFormAppMessages> notice =
            ShowTimedMessage(nullptr, QStringLiteral("WAŻENIE OK"), c.big, 60000);
        ASSERT_FALSE(notice.isNull());
        auto* label = notice->findChild<QLabel*>(QStringLiteral("LblText"));
        EXPECT_EQ(notice->size(), c.size);
        EXPECT_EQ(label->font().pointSize(), c.pointSize);
        EXPECT_TRUE(label->font().bold());
        EXPECT_EQ(label->palette().color(QPalette::WindowText), c.colour);
        EXPECT_EQ(VisiblePictures(notice), QStringList{QStringLiteral("ImgSave")});
        EXPECT_TRUE(VisibleButtons(notice).isEmpty());
        EXPECT_FALSE(notice->findChild<QWidget*>(QStringLiteral("Panel1"))->isVisibleTo(notice));
        // The flag becomes 1 or 0 in the file name, so the two pictures do not overwrite each
        // other.
        EXPECT_TRUE(TestOutput::SaveScreenshot(notice, QStringLiteral("gui_notice_%1.png").arg(c.big)));
        // Deleted by hand because its own timer would keep it open into the next case.
        delete notice;
    }
}

TEST_F(GuiMessageBoxTest, NoticeLiesOverItsMdiChildOrElseOverTheMainWindow) {
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setGeometry(40, 30, 1000, 700);
    main.show();
    QMdiSubWindow* child = area->addSubWindow(new QWidget());
    // Placed off the middle of the main window, its centre about 100 pixels to the right and 50
    // down, so that the two ways of centring can be told apart.
    child->setGeometry(300, 200, 600, 400);
    child->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    QPointer<TFormAppMessages> over = ShowTimedMessage(child, QStringLiteral("a"), true, 60000);
    // The child's geometry is relative to the MDI area, while the notice's is in screen
    // coordinates, so the child is mapped first.
    const QRect childOnScreen(child->mapToGlobal(QPoint(0, 0)), child->size());
    // One pixel is allowed for rounding of the centres.
    EXPECT_LE((over->frameGeometry().center() - childOnScreen.center()).manhattanLength(), 1);
    // The large notice of 500 x 200 fits into the 600 x 400 child with room on every side.
    EXPECT_TRUE(childOnScreen.contains(over->frameGeometry()));
    EXPECT_GT(over->frameGeometry().top(), main.geometry().top()) << "below the main window's top area";
    EXPECT_TRUE(TestOutput::SaveScreenshot(over, QStringLiteral("gui_notice_over_child.png")));

    // Without a widget to lie over, the notice is centred on the main window instead.
    QPointer<TFormAppMessages> centred = ShowTimedMessage(nullptr, QStringLiteral("b"), false, 60000);
    EXPECT_LE((centred->frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 2);
    delete over;
    delete centred;
}

TEST_F(GuiMessageBoxTest, OpenNoticeKeepsItsLanguageAndTheNextBoxUsesTheNewOne) {
    QPointer<TFormAppMessages> notice = ShowTimedMessage(nullptr, strtxtFormScale001(), false, 60000);
    TFormResources::GetInstance()->SetActiveLanguage(2);
    // Lets events caused by the language switch reach the open notice, so that an unwanted change
    // of its text would show up below.
    QCoreApplication::processEvents();
    EXPECT_EQ(notice->windowTitle(), QStringLiteral("Informacja..."));
    EXPECT_EQ(notice->findChild<QLabel*>(QStringLiteral("LblText"))->text(), QStringLiteral("WAŻENIE OK"));

    QString nextTitle;
    WhenModalShown([&](TFormAppMessages* box) {
        nextTitle = box->windowTitle();
        box->done(TFormAppMessages::mrOk);
    });
    // The text is fetched again after the switch, and the box takes its caption from the new
    // language.
    ShowInfoMessage(strtxtFormScale001());
    EXPECT_EQ(nextTitle, QStringLiteral("Information…"));
    delete notice;
}

} // namespace
