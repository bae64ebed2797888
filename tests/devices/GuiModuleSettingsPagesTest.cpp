/*
 * Drives the settings pages of a reader and an IO module through their real widgets and checks the
 * record behind them after the edits. A change in a widget reaches the record at once, with no
 * apply step between them. The reader tests use a record on the stack, while the IO test goes
 * through the settings manager singleton: load, begin the edit, add modules, change them, save,
 * then read the file back.
 */
#include "cItemScale.h"
#include "cItemSettings.h"
#include "cManagerSettings.h"
#include "frmOneIOSettings.h"
#include "frmOneReaderSettings.h"
#include "support/TempDataFolder.h"
#include "support/TestOutput.h"
#include "uIniXml.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

TEST(GuiReaderSettingsPage, EditsGoStraightIntoTheReaderSettings) {
    TItemSettingModuleReader reader;
    reader.SetReaderIp(QStringLiteral("10.0.0.5"));
    reader.SetReaderIpPort(4001);
    // Starts from an unmodified record, so the flag checked after the edits can only come from the
    // page.
    reader.SetIsModified(false);
    // Declared after the reader, so the host is destroyed before the record that its page edits.
    QWidget host;
    auto* page = new TFormOneReaderSettings(&host, &reader);
    EXPECT_EQ(page->edtIp->text(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(page->seIpPort->value(), 4001);

    // keyClicks types into the text that is already there, so the old address has to go first.
    page->edtIp->clear();
    QTest::keyClicks(page->edtIp, QStringLiteral("192.168.1.20"));
    EXPECT_EQ(reader.ReaderIp(), QStringLiteral("192.168.1.20"));
    page->chbIsActive->click();
    EXPECT_TRUE(reader.ReaderIsActive());
    page->chbLogActive->click();
    EXPECT_TRUE(reader.IsLogActive());
    page->seIpPort->setValue(5005);
    EXPECT_EQ(reader.ReaderIpPort(), 5005);
    EXPECT_TRUE(reader.IsModified());

    // The number never goes below 1.
    page->seNr->setValue(3);
    EXPECT_EQ(reader.ReaderNumber(), 3);
    page->seNr->setValue(0);
    EXPECT_EQ(page->seNr->value(), 1);
    EXPECT_EQ(reader.ReaderNumber(), 1);

    host.resize(360, 220);
    host.show();
    page->resize(host.size());
    TestOutput::SaveScreenshot(&host, QStringLiteral("devices-reader-settings-page.png"));
}

TEST(GuiReaderSettingsPage, DeleteTwiceDeletesOnceAndClosingFreesThePage) {
    TItemSettingModuleReader reader;
    reader.SetIsModified(false);
    QWidget host;
    // QPointer turns null when the page is destroyed, which is how the test sees that closing
    // freed it.
    QPointer<TFormOneReaderSettings> page = new TFormOneReaderSettings(&host, &reader);
    int deletes = 0;
    page->OnDelete = [&](TItemSettingModuleReader* deleted) {
        EXPECT_EQ(deleted, &reader);
        ++deletes;
    };
    page->BtnDelete()->click();
    page->BtnDelete()->click();
    // The second click must not report again. The record is only marked as deleted and still
    // exists.
    EXPECT_EQ(deletes, 1);
    EXPECT_TRUE(reader.IsDeleted());
    EXPECT_TRUE(reader.IsModified());

    page->close();
    // No event loop runs here, so the deferred delete that follows close() is carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(page.isNull());
    // Unbound: the record no longer reaches the freed editors.
    reader.SetReaderIp(QStringLiteral("1.2.3.4"));
    EXPECT_TRUE(reader.Bindings().isEmpty());
}

TEST(GuiIOSettingsPage, EditsDeleteOnceAndTheSavedListHasNoGaps) {
    TempDataFolder data;
    // Drops an instance left by an earlier test, so its modules cannot show up in the saved list.
    TManagerSettings::ReleaseInstance();
    TManagerSettings* manager = TManagerSettings::GetInstance();
    const QString file = data.writeFile(QStringLiteral("settings.tkv"), TIniXml::EmptyDocument());
    manager->SetFileName(file);
    ASSERT_TRUE(manager->LoadSettings().IsOk);
    manager->BeginEdit();
    QList<TItemSettingModuleIO*> modules;
    for (int i = 0; i < 3; ++i)
        modules << manager->AddModuleIO();

    QWidget host;
    QList<TFormOneIOSettings*> pages;
    int deletes = 0;
    for (TItemSettingModuleIO* module : modules) {
        auto* page = new TFormOneIOSettings(&host, module);
        page->OnDelete = [&](TItemSettingModuleIO*) { ++deletes; };
        pages << page;
    }
    EXPECT_EQ(pages[2]->seNr->value(), 3);
    QTest::keyClicks(pages[2]->edtIoIp, QStringLiteral("10.1.1.3"));
    pages[2]->seIoIpPort->setValue(502);
    pages[2]->chbIoIsActive->click();
    EXPECT_EQ(modules[2]->IoIp(), QStringLiteral("10.1.1.3"));
    EXPECT_EQ(modules[2]->IoIpPort(), 502);
    EXPECT_TRUE(modules[2]->IoIsActive());

    pages[1]->BtnDelete()->click();
    pages[1]->BtnDelete()->click();
    EXPECT_EQ(deletes, 1);
    EXPECT_TRUE(modules[1]->IsDeleted());

    host.resize(360, 200);
    pages[2]->resize(host.size());
    host.show();
    TestOutput::SaveScreenshot(pages[2], QStringLiteral("devices-io-settings-page.png"));

    ASSERT_TRUE(manager->SaveSettings().IsOk);
    TIniXml saved(file);
    QStringList names;
    ASSERT_TRUE(saved.ReadList(QStringLiteral("IO_MODULES"), names));
    // The deleted second module is left out and the section names close up: the third module is
    // saved as MODULE_2 but keeps its own number 3.
    EXPECT_EQ(names, QStringList({"MODULE_1", "MODULE_2"}));
    EXPECT_EQ(saved.ReadString(QStringLiteral("IO_MODULES/MODULE_2/IP")), QStringLiteral("10.1.1.3"));
    EXPECT_EQ(saved.ReadInteger(QStringLiteral("IO_MODULES/MODULE_2/NR"), 0), 3);
    TManagerSettings::ReleaseInstance();
}
