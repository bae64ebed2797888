/*
 * Fills a factory with four creators, each building a new module that the caller owns, on one
 * shared clock.
 */
#include "uDeviceModuleFactory.h"

#include "tkvCardReader.h"
#include "tkvLCameraModule.h"
#include "tkvPLCModule.h"
#include "tkvPrinterOuterModule.h"

TScaleModuleFactory DeviceModuleFactory(ITimeSource* time) {
    TScaleModuleFactory factory;
    // The lambdas keep the bare pointer, so a clock given here must outlive their use.
    factory.CreatePLCModule = [time](qint32 scaleId) {
        return std::make_unique<TPLCLogicModule>(scaleId, time);
    };
    factory.CreateLCameraModule = [time](qint32 cameraNr, qint32 scaleId) {
        return std::make_unique<TLCameraModule>(cameraNr, scaleId, time);
    };
    factory.CreatePrinterModule = [time](qint32 scaleId) {
        return std::make_unique<TPrinterOuterModule>(scaleId, time);
    };
    factory.CreateCardReader = [time](qint32 scaleId) {
        return std::make_unique<TCardReaderTrans>(scaleId, time);
    };
    return factory;
}
