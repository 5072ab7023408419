// The parameter block: a typed name/value table in named shared memory that a
// program fills for another one it starts, and the reader of it in the child.
#pragma once

#include <QString>

#include "modelcore/core/objbase.h"

// Every Put returns E_INVALIDARG for an empty name and S_OK when the item was
// appended (a repeated name adds an item that readers never find).
struct IProjParamWriter : IObjBase {
  virtual HRESULT PutInt8(const QString& name, signed char value) = 0;
  virtual HRESULT PutInt16(const QString& name, SHORT value) = 0;
  virtual HRESULT PutInt32(const QString& name, INT value) = 0;
  virtual HRESULT PutLong(const QString& name, LONG value) = 0;
  virtual HRESULT PutInt64(const QString& name, LONGLONG value) = 0;
  // Stored in 32 bits: a value outside that range is refused with E_INVALIDARG.
  virtual HRESULT PutIntPtr(const QString& name, INT_PTR value) = 0;
  virtual HRESULT PutUInt8(const QString& name, BYTE value) = 0;
  virtual HRESULT PutUInt16(const QString& name, WORD value) = 0;
  virtual HRESULT PutUInt32(const QString& name, UINT value) = 0;
  virtual HRESULT PutULong(const QString& name, ULONG value) = 0;
  virtual HRESULT PutUInt64(const QString& name, ULONGLONG value) = 0;
  // Stored in 32 bits: a value above that range is refused with E_INVALIDARG.
  virtual HRESULT PutUIntPtr(const QString& name, UINT_PTR value) = 0;
  virtual HRESULT PutFloat(const QString& name, float value) = 0;
  virtual HRESULT PutDouble(const QString& name, double value) = 0;
  // E_INVALIDARG for a null or empty text.
  virtual HRESULT PutStringA(const QString& name, const char* text) = 0;
  // E_INVALIDARG for a null text; an empty text is stored.
  virtual HRESULT PutStringW(const QString& name, const QString& text) = 0;
  virtual HRESULT PutString(const QString& name, const QString& text) = 0;
  // E_INVALIDARG for null bytes or a count of 0.
  virtual HRESULT PutBinary(const QString& name, const void* bytes, UINT count) = 0;
  virtual UINT GetCount() = 0;
  // Places the block in shared memory under a new name; when waitable, also makes
  // the completion event the reader signals. E_FAIL without items.
  virtual HRESULT Publish(BOOL waitable) = 0;
  // The block's name, the child's one argument; empty before a successful Publish.
  virtual QString GetName() = 0;
  // S_OK once the reader signalled, 0x800705B4 after `ms` milliseconds, E_HANDLE
  // without a waitable Publish. Once the reader has signalled, the names of the
  // block and its event are removed: the block cannot be opened again.
  virtual HRESULT Wait(DWORD ms) = 0;
};

// Each getter: E_INVALIDARG for a null name or a null output; E_FAIL when no item
// has the name (compared exactly) or the first that has it is of another type (the
// text and binary getters then clear their outputs); otherwise S_OK. Text and byte
// pointers stay valid while the reader lives.
struct IProjParamReader : IObjBase {
  virtual HRESULT GetInt8(const QString& name, signed char* value) = 0;
  virtual HRESULT GetInt16(const QString& name, SHORT* value) = 0;
  virtual HRESULT GetInt32(const QString& name, INT* value) = 0;
  virtual HRESULT GetLong(const QString& name, LONG* value) = 0;
  virtual HRESULT GetInt64(const QString& name, LONGLONG* value) = 0;
  virtual HRESULT GetIntPtr(const QString& name, INT_PTR* value) = 0;
  virtual HRESULT GetUInt8(const QString& name, BYTE* value) = 0;
  virtual HRESULT GetUInt16(const QString& name, WORD* value) = 0;
  virtual HRESULT GetUInt32(const QString& name, UINT* value) = 0;
  virtual HRESULT GetULong(const QString& name, ULONG* value) = 0;
  virtual HRESULT GetUInt64(const QString& name, ULONGLONG* value) = 0;
  virtual HRESULT GetUIntPtr(const QString& name, UINT_PTR* value) = 0;
  virtual HRESULT GetFloat(const QString& name, float* value) = 0;
  virtual HRESULT GetDouble(const QString& name, double* value) = 0;
  virtual HRESULT GetStringA(const QString& name, const char** text) = 0;
  virtual HRESULT GetStringW(const QString& name, QString* text) = 0;
  virtual HRESULT GetString(const QString& name, QString* text) = 0;
  virtual HRESULT GetBinary(const QString& name, const void** bytes, UINT* count) = 0;
  virtual UINT GetCount() = 0;
  // Sets the writer's completion event: S_OK, also when the block names none, or
  // the error of opening the event as an HRESULT.
  virtual HRESULT SignalDone() = 0;
};

extern "C" HRESULT CreateParamWriterObject(IProjParamWriter** out);
// E_FAIL when the block is missing, not this user's, or not a valid block.
extern "C" HRESULT CreateParamReaderObject(const QString& name, IProjParamReader** out);
