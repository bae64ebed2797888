// The attribute panel of the scale window: function keys of the dictionary
// frames, Enter moving through the frames, the rebuild on a type change and
// the tare of a chosen element.
#include "GuiScaleWindowFixture.h"
#include "frameAncestorForAttribute.h"
#include "frameAttributeDoubleWgt.h"
#include "frameAttributeFactory.h"
#include "frameAttributeWeight.h"
#include "frmScaleLayout.h"
#include "frmScalePanel.h"
#include "support/WaitUntil.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// A dictionary frame with the search and add actions the real combo frame
// carries; the panel only gives them their keys.
class TComboFrameStub : public TFormAncestorForAttribute {
public:
    explicit TComboFrameStub(QWidget* owner) : TFormAncestorForAttribute(owner) {
        // The test finds the actions by these object names, so they must match the ones the panel
        // looks up.
        for (const char* name : {"actSearch", "actAddDictionary"}) {
            auto* action = new QAction(QString::fromLatin1(name), this);
            action->setObjectName(QString::fromLatin1(name));
            connect(action, &QAction::triggered, this, [this, action] { Triggered << action->objectName(); });
            // A shortcut fires only for an action that has been added to a widget; being its child
            // is not enough.
            addAction(action);
        }
    }
    bool FocusEditor() override { return false; }
    void ResetValue(bool) override {}
    void ShowValue() override {}
    void BindAttribute() override {}
    void UnbindAttribute() override {}
    void SetReadOnly(bool) override {}
    // Names of the fired actions in order, so a key that fires twice or hits the wrong action
    // shows up.
    QStringList Triggered;
};

class GuiScalePanel : public ScaleWindowDbTest {};

TEST_F(GuiScalePanel, FirstElevenDictionaryFramesGetTheFunctionKeys) {
    // The stub has to be registered for data type 16 before Open, since the frames already exist
    // when Open returns.
    TAttributeFrameFactory::Register(16, [](const TAttributeFrameArgs& a) -> TFormAncestorForAttribute* {
        return new TComboFrameStub(a.Owner);
    });
    AddFakeScale();
    // Thirteen dictionary attributes join the text attribute that is there already, which makes 14
    // frames. The text frame is number 0, so dictionary i sits in frame i + 1.
    for (int i = 0; i < 13; ++i)
        AddAttribute(TypeId, 1100 + i, QStringLiteral("Dictionary %1").arg(i), 16, 10 + i, false, 5);
    TFormScale* window = Open();
    const QList<TFormAncestorForAttribute*>& frames = window->Panel().Frames();
    ASSERT_EQ(frames.size(), 14);
    const auto key = [&](int frame, const char* action) {
        return frames[frame]->findChild<QAction*>(QString::fromLatin1(action))->shortcut();
    };
    // Frame n gets F(n + 1): frame 1 has F2 and frame 11 has F12. The function keys run out there,
    // so frames 12 and 13 keep empty shortcuts.
    EXPECT_EQ(key(1, "actSearch"), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(key(1, "actAddDictionary"), QKeySequence(Qt::SHIFT | Qt::Key_F2));
    EXPECT_EQ(key(11, "actSearch"), QKeySequence(Qt::Key_F12));
    EXPECT_EQ(key(11, "actAddDictionary"), QKeySequence(Qt::SHIFT | Qt::Key_F12));
    EXPECT_TRUE(key(12, "actSearch").isEmpty());
    EXPECT_TRUE(key(13, "actAddDictionary").isEmpty());

    // The key works from anywhere in the window, here the text frame.
    window->activateWindow();
    frames[0]->FocusEditor();
    // Focus arrives only once the window is active, which the window system may do later. A key
    // sent too early would find no focus widget.
    WAIT_UNTIL(frames[0]->isAncestorOf(QApplication::focusWidget()), 5000);
    // F3 belongs to frame 2 by the same count, although the focus is in frame 0.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(static_cast<TComboFrameStub*>(frames[2])->Triggered, QStringList{"actSearch"});
}

TEST_F(GuiScalePanel, EnterMovesThroughTheFramesToTheWeighingButton) {
    AddFakeScale();
    AddAttribute(TypeId, 1002, QStringLiteral("Driver"), 17, 2, false);
    TFormScale* window = Open();
    window->activateWindow();
    const QList<TFormAncestorForAttribute*>& frames = window->Panel().Frames();
    ASSERT_EQ(frames.size(), 2);
    window->Panel().FocusFirstEditor();
    WAIT_UNTIL(frames[0]->isAncestorOf(QApplication::focusWidget()), 5000);
    // The key goes to whichever widget has the focus now, so each step waits for the move before
    // it presses Enter again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    WAIT_UNTIL(frames[1]->isAncestorOf(QApplication::focusWidget()), 5000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    WAIT_EQ(QApplication::focusWidget(), window->Layout().btnDoWeighting, 5000);
}

TEST_F(GuiScalePanel, EnterAfterTheLastFrameGoesToTheTareWhenTheButtonIsHidden) {
    // With these settings the panel holding the weighing button is hidden, so Enter has to pass
    // over the button to the tare field.
    AddFakeScale({{"AUTO_STABLE_WEIGHING", "1"}, {"HAND_TARE_ENABLED", "1"}});
    AddAttribute(TypeId, 1002, QStringLiteral("Driver"), 17, 2, false);
    TFormScale* window = Open();
    window->activateWindow();
    const QList<TFormAncestorForAttribute*>& frames = window->Panel().Frames();
    ASSERT_TRUE(window->Layout().PnlMeasure->isHidden());
    // Starts in the last frame directly, because only the step out of it differs from the test
    // above.
    frames[1]->FocusEditor();
    WAIT_UNTIL(frames[1]->isAncestorOf(QApplication::focusWidget()), 5000);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    WAIT_EQ(QApplication::focusWidget(), window->Panel().WeightFrame()->seTare, 5000);
    // Enter in the tare goes on to the first attribute frame.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    WAIT_UNTIL(frames[0]->isAncestorOf(QApplication::focusWidget()), 5000);
}

TEST_F(GuiScalePanel, ChangingTheTypeStartsAFreshWeighing) {
    AddFakeScale();
    TFormScale* window = Open();
    // This reference is read again after both type changes, so the weighing must stay the same
    // object and be reset in place.
    TCustomWeighting& weighing = window->CustomScale().WeightingItem;
    ASSERT_EQ(weighing.IdWeightingType(), TypeId);
    // The typed value and the ident mark the old weighing; neither may survive the changes below.
    window->CustomScale().ListAttributeValues.first()->SetAttrValue(QStringLiteral("typed"));
    weighing.SetWgtIdent(QStringLiteral("K-1"));

    // Type 0 stands for no type: frames and attribute values are emptied and weighing is disabled.
    window->Panel().WeighingTypeChanged(0);
    EXPECT_TRUE(window->Panel().Frames().isEmpty());
    EXPECT_TRUE(window->CustomScale().ListAttributeValues.isEmpty());
    EXPECT_FALSE(window->Layout().actDoWeighting->isEnabled());

    // Going back to the same type builds its one frame again, but with a null value instead of the
    // text typed before.
    window->Panel().WeighingTypeChanged(TypeId);
    ASSERT_EQ(window->Panel().Frames().size(), 1);
    EXPECT_TRUE(window->CustomScale().ListAttributeValues.first()->AttrValue().isNull());
    EXPECT_TRUE(weighing.WgtIdent().isEmpty());
    EXPECT_TRUE(window->Layout().actDoWeighting->isEnabled());
}

TEST_F(GuiScalePanel, HandTareOfTheWeightFrameGivesTheNet) {
    AddFakeScale({{"HAND_TARE_ENABLED", "1"}});
    TFormScale* window = Open();
    TFormAttributeWeight* weight = window->Panel().WeightFrame();
    ASSERT_NE(weight, nullptr);
    weight->seTare->setValue(2.5);
    // Gross and net arrive equal, so the indicator brings no tare of its own and 10 - 2.5 = 7.5
    // can come only from the typed tare.
    TFakeTransmission::Last->Feed(10, 10, true, 1);
    EXPECT_EQ(window->Layout().lblDisplayValue->text(), "7.50");
    EXPECT_EQ(window->Layout().lblDisplayValueNG->text(), " 2.50");
    EXPECT_TRUE(window->CustomScale().WeightingItem.IsHandTare());
    EXPECT_DOUBLE_EQ(window->CustomScale().WeightingItem.ValueNet(), 7.5);
}

TEST_F(GuiScalePanel, ChoosingAnotherTypeInTheComboRebuildsTheFrames) {
    AddFakeScale();
    // The second type has two attributes against one for the first, so the frame count alone shows
    // which type is built.
    AddWeighingType(ScaleId, 701, QStringLiteral("Return"), false);
    AddAttribute(701, 1201, QStringLiteral("Reason"), 17, 1, false);
    AddAttribute(701, 1202, QStringLiteral("Amount"), 12, 2, false);
    TFormScale* window = Open();
    QComboBox* types = window->Panel().WeightFrame()->cmbElemType;
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->currentText(), QStringLiteral("Delivery"));
    ASSERT_EQ(window->Panel().Frames().size(), 1);
    // The rebuild runs inside this call through the combo's signal, which is why the checks follow
    // without waiting.
    types->setCurrentIndex(types->findText(QStringLiteral("Return")));
    EXPECT_EQ(window->CustomScale().WeightingItem.IdWeightingType(), 701);
    EXPECT_EQ(window->Panel().Frames().size(), 2);
    EXPECT_NE(window->CustomScale().FindAttributeValue(1201), nullptr);
    EXPECT_EQ(window->CustomScale().FindAttributeValue(TextAttribute), nullptr);
}

TEST_F(GuiScalePanel, TwoPassTypeShowsItsFrameAndThePassDecidesTheTare) {
    AddFakeScale({{"HAND_TARE_ENABLED", "1"}});
    // The type is switched to two passes before Open, so that the window finds the flag when it
    // loads the type.
    Sql(QStringLiteral("UPDATE SCALE_WEIGHT_TYPES SET IS_DOUBLE = 1 WHERE ID_WEIGHTING_TYPE = %1")
            .arg(TypeId));
    TFormScale* window = Open();
    TFormAttributeDoubleWgt* passes = window->Panel().TwoPassFrame();
    ASSERT_NE(passes, nullptr);
    EXPECT_TRUE(window->Panel().IsTwoPassWeighingType());
    // A tare is typed on purpose: if the first pass did not ignore it, the display would show 7.50
    // instead of 10.00.
    window->Panel().WeightFrame()->seTare->setValue(2.5);
    // A click also sends the clicked signal, which setChecked would not.
    passes->rb1->click();
    EXPECT_EQ(window->Panel().GetWeighingKind(), 1);
    TFakeTransmission::Last->Feed(10, 10, true, 1);
    // A first pass weighs the whole load, whatever tare is typed.
    EXPECT_EQ(window->Layout().lblDisplayValue->text(), "10.00");
    EXPECT_FALSE(window->CustomScale().WeightingItem.IsHandTare());
}

// Chosen is the element id held by the attribute value, and Kind is that value's kind, which
// decides whether a link is followed.
struct TElementTareCase {
    const char* Name;
    QVariant Chosen;
    qint32 Kind;
    double Expected;
};

class GuiScaleElementTare : public ::testing::TestWithParam<TElementTareCase> {};

TEST_P(GuiScaleElementTare, TakesTheTareOfTheChosenElement) {
    const TElementTareCase& c = GetParam();
    // Declared first so that it is destroyed last, after the layout and the panel that point to
    // it.
    QWidget window;
    TScaleWindowLayout layout(&window);
    TCustomScaleWeighing scale;
    TScaleAttributePanel panel(layout, scale, &window);
    // Element 5 has tare 3.5; element 6 none but points at element 7 (tare 2).
    const QMap<QPair<qint32, qint32>, QVariant> attributes{
        {{5, 13}, 3.5}, {{6, 13}, 0}, {{6, 21}, 7}, {{7, 13}, QStringLiteral("2,0")}};
    // The lookup is replaced by the map, so no database is needed. A pair that is not in the map
    // gives an invalid QVariant, as an element without that attribute.
    panel.ElementAttribute = [&](qint32 element, qint32 type) { return attributes.value({element, type}); };
    TWeightingAttribTypeValue value;
    value.SetIdDataType(21);
    value.SetIdKind(c.Kind);
    value.SetAttrValue(c.Chosen);
    panel.ApplyElementTare(&value);
    EXPECT_DOUBLE_EQ(panel.ElementTare(), c.Expected);
    // The element's tare must also come out as the hand tare, though nothing was typed.
    EXPECT_DOUBLE_EQ(panel.GetHandTare(), c.Expected);
}

// Element 6 has tare 0 itself. With kind 9 the link leads to element 7 and gives 2; with kind 0
// the link is ignored and 0 stays. An empty choice gives 0 even for kind 9.
INSTANTIATE_TEST_SUITE_P(Elements, GuiScaleElementTare,
                         ::testing::Values(TElementTareCase{"OwnTare", 5, 0, 3.5},
                                           TElementTareCase{"LinkedTareForKind9", 6, 9, 2},
                                           TElementTareCase{"NoLinkForOtherKinds", 6, 0, 0},
                                           TElementTareCase{"NothingChosen", QVariant(), 9, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
