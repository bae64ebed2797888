/*
 * Checks that the factory builds device modules according to the scale's switches and hands them
 * the scale's number. Modules are created while the holder is constructed, so switches must be set
 * first.
 */
#include "cItemScale.h"
#include "cManagerScaleTransmission.h"
#include "tkvCardReader.h"
#include "tkvLCameraModule.h"
#include "tkvPLCModule.h"
#include "tkvPrinterOuterModule.h"
#include "uDeviceModuleFactory.h"

#include <gtest/gtest.h>

// The PLC module follows the PLC import switch, not the IO output switch.
TEST(DeviceModuleFactory, BuildsTheModulesTheScaleSwitchesOn) {
    TScale scale;
    scale.SetId(4);
    scale.SetImportPLCActive(true);
    scale.SetIoIsOutputActive(false);
    scale.SetImportLCamera2Active(true);
    scale.SetExportPrinterIsActive(true);
    scale.ReaderSettings().SetReaderIsActive(true);
    TManualTimeSource time;
    TManagerScaleTransmission holder(&scale, DeviceModuleFactory(&time), &time);
    auto* plc = dynamic_cast<TPLCLogicModule*>(holder.PLCModule.get());
    ASSERT_TRUE(plc);
    EXPECT_EQ(plc->ScaleId(), 4);
    EXPECT_FALSE(holder.LCameraModule1);
    // dynamic_cast checks the concrete type behind the holder's pointer and gives null when the
    // module is missing.
    auto* camera = dynamic_cast<TLCameraModule*>(holder.LCameraModule2.get());
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->CameraNr(), 2);
    EXPECT_TRUE(dynamic_cast<TPrinterOuterModule*>(holder.PrinterModule.get()));
    auto* reader = dynamic_cast<TCardReaderTrans*>(holder.CardReader.get());
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->OwnerId(), 4);

    // The two switches change places, and a second holder is built because the first made its
    // modules at construction.
    scale.SetImportPLCActive(false);
    scale.SetIoIsOutputActive(true);
    TManagerScaleTransmission second(&scale, DeviceModuleFactory(&time), &time);
    EXPECT_FALSE(second.PLCModule);
}
