#pragma once

#include "cManagerScaleTransmission.h"

class ITimeSource;

// The creators of a scale's peripheral modules: PLC, measuring cameras,
// network printer and TCP card reader, on the given clock (the program's
// when null). The scale window configures and starts what it gets.
TScaleModuleFactory DeviceModuleFactory(ITimeSource* time = nullptr);
