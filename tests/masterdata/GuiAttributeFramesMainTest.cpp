/*
 * Tests the header that edits an element's name, type and active flag, against element types read
 * from the database. Each test fills a TCustomElement, binds a header to it and drives the
 * header's own widgets, checking that edits reach the element at once. The fixture switches off
 * two types before a header is built, so that a new element and one already holding such a type
 * differ in what the combo box offers.
 */
#include "MasterDataDbTest.h"
#include "cItemCustomElement.h"
#include "frameAttributeMain.h"
#include "support/WaitUntil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Element types from the database: 4 and 5 switched off.
class DbAttributeMainFrame : public MasterDataDbTest {
protected:
    void SetUp() override {
        MasterDataDbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so the update
        // must be held back here.
        if (IsSkipped() || HasFatalFailure())
            return;
        Sql("update ELEMENT_TYPES set IS_ACTIVE = 0 where ID in (4, 5)");
    }
    // Keeps the combo box order, so a position in this list is also a valid combo box index.
    static QList<qint32> Offered(const QComboBox& combo) {
        QList<qint32> ids;
        for (int i = 0; i < combo.count(); ++i)
            ids.append(combo.itemData(i).toInt());
        return ids;
    }
};

} // namespace

TEST_F(DbAttributeMainFrame, NewElementChoosesAnyActiveType) {
    TCustomElement element;
    element.SetName("Sand");
    int changes = 0;
    TFormAttributeMain header(nullptr, &element);
    header.SetOnElementTypeChanged([&](QObject*) {
        ++changes;
        EXPECT_GT(element.IdElementType(), 0); // the element has the type already
    });
    EXPECT_FALSE(element.IsModified());
    EXPECT_EQ(header.edtElementName->text(), "Sand");
    EXPECT_TRUE(header.cmbElemType->isEnabled());
    EXPECT_EQ(header.cmbElemType->currentIndex(), -1);
    const QList<qint32> offered = Offered(*header.cmbElemType);
    EXPECT_FALSE(offered.contains(4));
    EXPECT_FALSE(offered.contains(5));
    EXPECT_FALSE(offered.contains(0)); // no empty entry
    ASSERT_TRUE(offered.contains(2));

    header.cmbElemType->setCurrentIndex(offered.indexOf(2));
    EXPECT_EQ(element.IdElementType(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(element.IsModified());

    QTest::keyClicks(header.edtElementName, " 0-2");
    EXPECT_EQ(element.Name(), "Sand 0-2");
    QTest::mouseClick(header.chBoxElementActive, Qt::LeftButton);
    // Compared with the box, not with a fixed value, as the test never sets the starting state.
    EXPECT_EQ(element.IsActive(), header.chBoxElementActive->isChecked());
    EXPECT_EQ(header.GetAttributeTypeId(), 0);
}

TEST_F(DbAttributeMainFrame, StoredElementKeepsItsSwitchedOffType) {
    TCustomElement element;
    element.SetIdElementType(4);
    // Set on purpose, so that the unmodified state below proves that binding clears it.
    element.SetIsModified(true);
    TFormAttributeMain header(nullptr, &element);
    EXPECT_FALSE(element.IsModified());
    EXPECT_FALSE(header.cmbElemType->isEnabled());
    const QList<qint32> offered = Offered(*header.cmbElemType);
    EXPECT_TRUE(offered.contains(4));
    EXPECT_FALSE(offered.contains(5));
    EXPECT_EQ(header.cmbElemType->currentData().toInt(), 4);
}

TEST_F(DbAttributeMainFrame, KeysStayInTheHeader) {
    TCustomElement element;
    element.SetName("Sand 0-2");
    element.SetIsActive(true);
    TFormAttributeMain header(nullptr, &element);
    QList<int> hostKeys;
    header.OnEditorKeyDown = [&](QWidget*, int& key, Qt::KeyboardModifiers) { hostKeys.append(key); };
    header.show();
    header.activateWindow();
    // Keyboard focus is given only in an active window, so the focus checks wait for that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&header));
    header.FocusEditor();
    WAIT_UNTIL(header.edtElementName->hasFocus(), 5000);
    QTest::keyClick(header.edtElementName, Qt::Key_Return);
    WAIT_UNTIL(header.cmbElemType->hasFocus(), 5000);
    QTest::keyClick(header.cmbElemType, Qt::Key_Return);
    QTest::keyClick(header.cmbElemType, Qt::Key_Escape);
    // Enter moves from the name to the combo box and stops there; neither key reaches the host
    // handler.
    EXPECT_TRUE(header.cmbElemType->hasFocus());
    EXPECT_TRUE(hostKeys.isEmpty());
    const QString shots = qEnvironmentVariable("VAGOMIR_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        header.grab().save(shots + "/element-header.png");

    // At most 255 characters of name.
    header.edtElementName->clear();
    // One character over the limit: the 256th is dropped.
    QTest::keyClicks(header.edtElementName, QString(256, QLatin1Char('n')));
    EXPECT_EQ(element.Name().size(), 255);
}
