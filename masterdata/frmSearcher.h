#pragma once

#include "cDataSourceSearcher.h"
#include "cItemSearcher.h"
#include "cServiceSearcher.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class TAttributeType;
class TGridView;

// What receives the row chosen in the search dialog.
class TSearchTarget {
public:
    virtual ~TSearchTarget() = default;
    // Called once with the chosen row's ID (always above 0) and name.
    virtual void TakeChoice(qint32 id, const QString& name) = 0;
};

// A record that becomes the chosen one by its ID alone (the first pass a
// two-pass weighing completes; the caller loads it afterwards).
class TSearchTargetRecordId : public TSearchTarget {
public:
    explicit TSearchTargetRecordId(TItemDBBase* record) : m_record(record) {}
    void TakeChoice(qint32 id, const QString& name) override;

private:
    TItemDBBase* m_record;
};

// An attribute value that refers to a dictionary item or an element: the ID
// goes into AttrValue and into the editor bound to it; a weighing value also
// keeps the chosen name as its ValueItemText.
class TSearchTargetAttributeValue : public TSearchTarget {
public:
    explicit TSearchTargetAttributeValue(TAttributeType* value) : m_value(value) {}
    void TakeChoice(qint32 id, const QString& name) override;

private:
    TAttributeType* m_value;
};

// Any other record takes both the ID and the name.
class TSearchTargetItem : public TSearchTarget {
public:
    explicit TSearchTargetItem(TItemDBBase* item) : m_item(item) {}
    void TakeChoice(qint32 id, const QString& name) override;

private:
    TItemDBBase* m_item;
};

// A small frameless dialog that lists dictionary items, elements, weighing
// series or open first passes (see TServiceSearcher for the input), filters
// them through the list kit's filter row and writes the chosen row into its
// target. Enter or a double click chooses the focused row; a row without an
// ID keeps the dialog open. The dialog deletes itself when closed.
class TFormSearcher : public QDialog {
    Q_OBJECT
public:
    TFormSearcher(QWidget* owner, std::unique_ptr<TSearchTarget> target, const TInputSearchRec& input);
    ~TFormSearcher() override;

    // Creates the dialog, centres it over centreOver (when given), tells the
    // user when the list could not be read completely and shows it modally.
    // True when a row was chosen.
    static bool Execute(QWidget* owner, QWidget* centreOver, std::unique_ptr<TSearchTarget> target,
                        const TInputSearchRec& input);

    TGridView* Grid() const { return m_grid; }
    const TItemSearcherList& Rows() const { return m_rows; }
    // The outcome of reading the rows.
    const TResultRec& LoadResult() const { return m_loadResult; }

    // Chooses the focused row: nothing without one, nothing but staying open
    // for a row without an ID.
    void ActOkExecute();

    // A typed filter text as the search filters it: "%" in front and at the
    // end unless already there, runs of "%" as one; empty stays empty. The
    // cursor position, when given, follows the text it stood behind.
    static QString ContainsPattern(const QString& text, int* cursor = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void BuildUi();
    void RetranslateUi();
    void ApplyColumnsForInput();
    void WrapContainsFilter(int column, QLineEdit* cell);
    void FocusFirstRowWhenNoneShown();

    TServiceSearcher m_service;
    TItemSearcherList m_rows;
    TDataSourceSearcher* m_dataSource = nullptr;
    std::unique_ptr<TSearchTarget> m_target;
    TInputSearchRec m_input;
    TResultRec m_loadResult;

    TGridView* m_grid = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
