#pragma once

#include "cItemDBBase.h"

// One company record of the licensee: its name (the base Name), street,
// town, phone and fax. Which record heads receipts and reports is the local
// setting IdLicence; IsActive mirrors it on the loaded and edited records.
class TLicence : public TItemDBBase {
    Q_OBJECT
    Q_PROPERTY(QString LicenceName READ LicenceName WRITE SetLicenceName)
    Q_PROPERTY(QString Address READ Address WRITE SetAddress)
    Q_PROPERTY(QString Phone READ Phone WRITE SetPhone)
    Q_PROPERTY(QString Fax READ Fax WRITE SetFax)
    Q_PROPERTY(bool IsActive READ IsActive WRITE SetIsActive)
    Q_PROPERTY(QString Location READ Location WRITE SetLocation)
public:
    explicit TLicence(QObject* parent = nullptr);

    QString LicenceName() const { return m_licenceName; }
    QString Address() const { return m_address; }
    QString Phone() const { return m_phone; }
    QString Fax() const { return m_fax; }
    bool IsActive() const { return m_isActive; }
    QString Location() const { return m_location; }

    // A caption for the settings window only: never stored, so it does not
    // make the record modified.
    void SetLicenceName(const QString& value) { m_licenceName = value; }
    void SetAddress(const QString& value);
    void SetPhone(const QString& value);
    void SetFax(const QString& value);
    void SetIsActive(bool value);
    void SetLocation(const QString& value);

    void Assign(const TLicence& source);

private:
    QString m_licenceName;
    QString m_address;
    QString m_phone;
    QString m_fax;
    bool m_isActive = false;
    QString m_location;
};
