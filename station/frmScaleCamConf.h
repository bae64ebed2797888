#pragma once

#include <QDialog>

class QAction;
class TDataSourceScaleCamConf;
class TGridView;
class TScale;

// The calibration table of one measuring camera of a stored scale: rows
// mapping a read value range [start, stop) to a result. Opened modally from
// the scale's settings page. Rows are added, marked deleted and edited in
// the grid and stored with "Save" in one transaction; a failing save leaves
// the rows as they were and focuses the row that failed.
class TFormScaleCamConf : public QDialog {
    Q_OBJECT
public:
    // Loads the camera's rows of the scale from the database into the scale.
    TFormScaleCamConf(int cameraNr, TScale& scale, QWidget* parent = nullptr);
    ~TFormScaleCamConf() override;

    TGridView* Grid() const { return gridScaleCamConf; }
    TDataSourceScaleCamConf* DataSource() const { return FDataSource; }

    void Add();
    void Delete();
    void Refresh();
    // True when the rows were stored.
    bool Save();

protected:
    // Esc, "Close" and the window's close button all end here: unsaved rows
    // are asked about, and a failed save keeps the dialog open.
    void reject() override;

private:
    // Ends a pending cell edit so its value reaches the row.
    void CommitEdit();
    // Whether the dialog may close: asks about unsaved rows.
    bool CanClose();

    int FCameraNr;
    TScale& FScale;
    TDataSourceScaleCamConf* FDataSource = nullptr;
    TGridView* gridScaleCamConf = nullptr;
    QAction* actSave = nullptr;
};
