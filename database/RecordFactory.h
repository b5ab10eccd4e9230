#pragma once
// Makes an empty record of one class, owned by a store: the loader reads each record's class
// mask and lets this make the record it fills. Classes join by adding their line.

#include "CDBObject.h"

#include <memory>

// A record with the class's defaults for the mask of exactly one class bit; nullptr for a
// mask that names no class the store can hold (placeholders included).
std::unique_ptr<CDBObject> CreateRecord(const CClassID& mask, CDataBase* owner);
// Whether the mask shares a bit with a class that CreateRecord makes: the classes a project
// file may hold.
bool IsRecordClass(const CClassID& mask);
