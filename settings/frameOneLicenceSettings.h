#pragma once

#include <QWidget>

#include <functional>

class QGroupBox;
class QLineEdit;
class QMouseEvent;
class TLicence;

// Edits one licensee record in the settings window: name, address, town,
// phone and fax, with Delete and Set active. The group box is red for a
// deleted record and sky blue for the active one.
class TFormOneLicenceSettings : public QWidget {
    Q_OBJECT
public:
    TFormOneLicenceSettings(TLicence& licence, QWidget* parent = nullptr);
    ~TFormOneLicenceSettings() override;

    TLicence& Licence() const { return FLicence; }
    QGroupBox* Box() const { return FBox; }

    // Called after a successful delete or activation; the settings window
    // builds all frames again.
    std::function<void(TLicence&)> OnLicenceChanged;

    void DeleteLicence();
    void SetActive();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLineEdit* AddEdit(const QString& caption, const char* property);

    TLicence& FLicence;
    QGroupBox* FBox = nullptr;
    QList<QLineEdit*> FEdits;
};
