// Field definitions of the common kinds for the table writer, named by kind so that no caller
// spells base and advanced type codes.
#pragma once

#include <cstdint>
#include <string>

#include "dbengine/table/TABSFieldTypes.h"
#include "dbwriter/TableWriter.h"

namespace dbwriter {

FieldSpec field(std::string name, dbengine::TABSBaseFieldType base, dbengine::TABSAdvancedFieldType advanced,
                int32_t size = 0);

// Any pair of codes, unknown ones included: for tests that go through every code.
FieldSpec rawField(std::string name, uint8_t baseCode, uint8_t advancedCode, int32_t size = 0);

FieldSpec integerField(std::string name);
FieldSpec largeintField(std::string name);
FieldSpec booleanField(std::string name);
FieldSpec doubleField(std::string name);
FieldSpec dateTimeField(std::string name);
FieldSpec stringField(std::string name, int32_t size);
FieldSpec wideStringField(std::string name, int32_t size);
FieldSpec bytesField(std::string name, int32_t size);
FieldSpec guidField(std::string name);

// BLOB kinds, stored as `format` says (no compression by default).
FieldSpec blobField(std::string name, BlobFieldFormat format = {});
FieldSpec memoField(std::string name, BlobFieldFormat format = {});
FieldSpec wideMemoField(std::string name, BlobFieldFormat format = {});

// BLOB compression as the notes program stores its data: zlib, level 1.
BlobFieldFormat zlibBlobs();

}  // namespace dbwriter
