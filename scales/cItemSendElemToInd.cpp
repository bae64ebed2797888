/*
 * Edits, copies and empties one element row: the setters go through Store, which tracks
 * modification, while clearing and copying write the fields directly.
 */
#include "cItemSendElemToInd.h"

// Raises no modified flag, and leaves the codes, ids and line numbers as they were.
void TElementSendToInd::ClearSendValues() {
    for (QString& text : SendTexts)
        text.clear();
    SendValues.fill(0);
}

void TElementSendToInd::CopyFrom(const TElementSendToInd& source) {
    AssignBase(source);
    // Fields are listed by hand, so a new one must be added here or copies will lack it.
    IsActive = source.IsActive;
    CustomCode = source.CustomCode;
    CustomName = source.CustomName;
    IdElement = source.IdElement;
    IdElementType = source.IdElementType;
    LineNr = source.LineNr;
    LinesNr = source.LinesNr;
    SendTexts = source.SendTexts;
    SendValues = source.SendValues;
}

void TElementSendToInd::SetIsActive(bool value) {
    Store(IsActive, value);
}
void TElementSendToInd::SetCustomCode(const QString& value) {
    Store(CustomCode, value);
}
void TElementSendToInd::SetCustomName(const QString& value) {
    Store(CustomName, value);
}
void TElementSendToInd::SetIdElement(qint32 value) {
    Store(IdElement, value);
}
void TElementSendToInd::SetIdElementType(qint32 value) {
    Store(IdElementType, value);
}
// With LineNr at 3, setting 3 returns early in Store; setting 4 stores it and calls
// SetIsModified(true).
void TElementSendToInd::SetLineNr(qint32 value) {
    Store(LineNr, value);
}
void TElementSendToInd::SetLinesNr(const QString& value) {
    Store(LinesNr, value);
}
