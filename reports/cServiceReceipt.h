#pragma once

#include "cServiceCustomScale.h"

class TBarcodeReceiptItem;
class TConnectionFb;
struct TResultRec;

// Reads what a receipt prints of one stored weighing: the weighing with its
// live attribute values, the product code and name the lists derive from
// them, its photos and its channel packs.
class TServiceReceipt {
public:
    // connection: the one to work on; nullptr for the program's shared one.
    explicit TServiceReceipt(TConnectionFb* connection = nullptr);

    // Loads the weighing whose ID is set in scale.WeightingItem (only that
    // row, by its key). A weighing that does not exist, or a database that
    // does not answer, is an error: the objects are then not to be printed.
    void LoadWeighing(TCustomScaleWeighing& scale, TBarcodeReceiptItem& barcode, TResultRec& result);
    void LoadWeighingPhotos(qint32 idWeighing, TFilePictureList& list, TResultRec& result) {
        m_weighings.LoadWeighingPhotos(idWeighing, list, result);
    }
    void LoadWeighingChannels(qint32 idWeighing, TPackChannelsList& list, TResultRec& result) {
        m_weighings.LoadWeighingChannels(idWeighing, list, result);
    }

private:
    TConnectionFb* Db() const;

    TConnectionFb* m_connection;
    TServiceCustomScale m_weighings;
};
