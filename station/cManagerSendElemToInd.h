#pragma once

#include "cDataSourceSendElemToInd.h"
#include "cServiceElemToInd.h"
#include "uResultRec.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IScaleWindow;

// What a send of the element table gave: "OK" when at least one scale took
// it, "ERROR" when none did or it could not start, "BUSY" when a request
// from outside met unsaved edits in the window. Message says why, or which
// scales did not take the table; ElementRow is the element row at fault
// (-1: none).
struct TSendElemResult {
    static inline const QString Ok = QStringLiteral("OK");
    static inline const QString Error = QStringLiteral("ERROR");
    static inline const QString Busy = QStringLiteral("BUSY");

    QString Status = Error;
    QString Message;
    int ElementRow = -1;
    QStringList ScalesNotTaken;
    int ScalesTaken = 0;
};

// The indicator tables: per element type which elements go into the table
// (record number, name on the indicator), which scales receive it and the
// groups of production lines; the table's number and record limit; the
// records built for sending and the send itself. Created on first use;
// window thread only.
class TManagerSendElemToInd {
public:
    enum TSendMode { SendChecked = 0, SendToLines = 1 };
    // The record number a table can hold at most (four digits).
    static constexpr int MaxRecordsLimit = 9999;
    static constexpr int TableNrLimit = 99;

    static TManagerSendElemToInd* GetInstance();
    static void ReleaseInstance();

    TManagerSendElemToInd();
    ~TManagerSendElemToInd();

    TServiceElemToInd& Service() { return FService; }

    // Each list is loaded when its reload flag is set (elements of TableId);
    // the source getters also clear their source's modified flag then.
    TElementSendList& GetElements();
    TDataSourceSendElemToInd* GetElementsDataSource();
    TElementSendList& GetScales();
    TDataSourceSendScaleToInd* GetScalesDataSource();
    TElementSendList& GetGroups();
    TDataSourceSendGroupToInd* GetGroupsDataSource();
    void SetReloadAll();
    // Forgets unsaved edits: the lists are read again when next asked for.
    void DropEdits();

    bool ReloadElements = true;
    bool ReloadScales = true;
    bool ReloadGroups = true;
    qint32 TableId = 0;
    qint32 TableNr = 0;
    qint32 MaxRecords = 0;

    // The table number and record limit of TableId ("IND_ELEM_<type>").
    void LoadTableSettings();
    bool SaveTableSettings();

    // Value is the new group's position.
    void AddGroup(TResultRec& result);
    void DeleteGroup(int position, TResultRec& result);

    bool IsModified() const;
    // Elements, scales and groups in turn, each only after the one before
    // was stored; Value is the failing row of the failing list.
    void Save(TResultRec& result);

    // The record as it is sent: empty texts and zeros, then for a product
    // (element type 2) that exists its attribute values or their defaults.
    static void FillElementParams(TElementSendToInd& row);
    // Every active record needs a record number above 0, and no two active
    // records may share one (compared as numbers: "0001" and "1" are the same
    // record of the indicator). Value is the position of the record at fault.
    static void ValidateCodes(const TElementSendList& list, TResultRec& result);

    // The ticked elements of the table in list order, filled for sending, at
    // most limit of them; rows gets each record's element row.
    TElementSendList BuildRecords(int limit, QList<int>* rows = nullptr);

    // Sends the table to the ticked scales (SendChecked) or to every scale
    // on one of the comma-separated lines (SendToLines). Unsaved changes are
    // saved first. With showMessages the operator is told what failed; without
    // (a request from outside) nothing modal is shown, failures are logged,
    // and while the window holds unsaved edits nothing changes and the
    // answer is "BUSY". Scale windows that are not open are opened.
    TSendElemResult SendLocal(int mode, const QString& lines, bool showMessages);

    // Set by the window while it is open: whether it holds unsaved edits.
    std::function<bool()> WindowEditsPending;

private:
    TElementSendList& Load(TElementSendList& list, bool& reload, qint32 typeId, TDataSourceSendToInd* source);
    QList<qint32> TargetScales(int mode, const QString& lines);

    TServiceElemToInd FService;
    TElementSendList FElements;
    std::unique_ptr<TDataSourceSendElemToInd> FElementsSource;
    TElementSendList FScales;
    std::unique_ptr<TDataSourceSendScaleToInd> FScalesSource;
    TElementSendList FGroups;
    std::unique_ptr<TDataSourceSendGroupToInd> FGroupsSource;
};
