// The preview tab of a scale window: the net and the attribute values of
// the window's last stored weighing.
#include "GuiScaleWindowFixture.h"
#include "frameAttributeTextEdit.h"
#include "frmScaleLayout.h"
#include "frmScalePanel.h"
#include "support/TestOutput.h"
#include "support/WaitUntil.h"
#include "uMessageTexts.h"

#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Drives one scale window through two weighings and compares the whole preview list after each.
// SetUp writes the scale's keys before it opens the window. Weigh types a ticket, sets the net and
// saves, then Rows turns the list into "name=value" strings to set against Expected. Expected
// reads the window's own attribute list and calls TextFrame without a null check, so a test must
// first assert that the frame exists.
class GuiScalePreview : public ScaleWindowDbTest {
protected:
    static constexpr qint32 VirtualScale = 2;

    void SetUp() override {
        ScaleWindowDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AddScale(VirtualScale, QString(), {{"ACCURACY", "2"}, {"PREVIEW_WEIGHING", "1"}});
        window = Open(VirtualScale);
    }

    QStringList Rows() const {
        QStringList rows;
        const QTreeWidget* list = window->Layout().lstPreview;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + QLatin1Char('=') + list->topLevelItem(i)->text(1);
        return rows;
    }
    // The first text attribute of the scale's weighing type.
    TFormAttributeTextEdit* TextFrame() const {
        for (TFormAncestorForAttribute* frame : window->Panel().Frames())
            if (auto* text = qobject_cast<TFormAttributeTextEdit*>(frame))
                return text;
        return nullptr;
    }
    QLineEdit* Ticket() const { return TextFrame() ? TextFrame()->edtValue : nullptr; }
    // The preview's rows: "Net" first, then one per attribute value.
    QStringList Expected(const QString& net, const QString& text) const {
        QStringList rows{strtxtAttrWgtValueNet() + QLatin1Char('=') + net};
        // Only the attribute edited by TextFrame is expected to carry the text; the others must
        // show an empty value.
        for (const TWeightingAttribTypeValuePtr& value : window->CustomScale().ListAttributeValues)
            rows << value->Name() + QLatin1Char('=') +
                        (value->Name() == TextFrame()->GetAttributeName() ? text : QString());
        return rows;
    }
    void Weigh(int net, const QString& ticket) {
        QLineEdit* editor = Ticket();
        ASSERT_NE(editor, nullptr);
        editor->clear();
        QTest::keyClicks(editor, ticket);
        window->Layout().trbNetValue->setValue(net);
        window->Layout().btnDoWeighting->click();
        // The save runs on the window's worker, so the preview may be read only after its answer
        // has arrived.
        WAIT_UNTIL(SaveAnswered(window), SaveMs);
    }

    TFormScale* window = nullptr;
};

TEST_F(GuiScalePreview, NetIsEmptyUntilTheFirstWeighingThenEachSaveShowsItsValues) {
    ASSERT_NE(TextFrame(), nullptr);
    // With more than one attribute, at least one row has to stay empty, which shows that the
    // ticket lands in its own row only.
    ASSERT_GT(window->CustomScale().ListAttributeValues.size(), 1);
    EXPECT_EQ(Rows(), Expected(QString(), QString()));

    Weigh(40, QStringLiteral("T-1"));
    EXPECT_EQ(Rows(), Expected(QStringLiteral("40.00"), QStringLiteral("T-1")));
    // The editors start the next weighing empty; the preview keeps the last one.
    EXPECT_TRUE(Ticket()->text().isEmpty());

    Weigh(55, QStringLiteral("T-2"));
    // The full list is compared, so a second save that added rows instead of replacing the values
    // would fail here.
    EXPECT_EQ(Rows(), Expected(QStringLiteral("55.00"), QStringLiteral("T-2")));

    window->Layout().pcMain->setCurrentWidget(window->Layout().tsPreviewMode);
    EXPECT_TRUE(TestOutput::SaveScreenshot(window, QStringLiteral("scale-window-preview.png")));
}

} // namespace
