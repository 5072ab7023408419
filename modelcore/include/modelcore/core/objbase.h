// The interface base of the system, the counted and uncounted implementations of
// it, and the helper every factory uses for its allocation step.
#pragma once

#include <atomic>
#include <memory>
#include <new>
#include <utility>

#include "platform/exceptions.h"
#include "platform/winerror.h"
#include "platform/wintypes.h"

// Base of every interface that crosses a deliverable. There is no query
// operation: interfaces come only from factories and operations that return them.
struct IObjBase {
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;

 protected:
  ~IObjBase() = default;  // objects die through Release only
};

// A counted object: the count starts at 1 and the object deletes itself at 0.
template <class I>
class CObjBaseImpl : public I {
 public:
  LONG AddRef() override { return m_refs.fetch_add(1, std::memory_order_relaxed) + 1; }
  LONG Release() override {
    const LONG left = m_refs.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
  }

 protected:
  CObjBaseImpl() = default;
  virtual ~CObjBaseImpl() = default;

 private:
  std::atomic<LONG> m_refs{1};
};

// An object that lives as long as its owner (a process-wide static, a field of
// another object, a shell on a stack): AddRef and Release answer 1 and do nothing.
template <class I>
class CObjStaticImpl : public I {
 public:
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
};

// The allocation step every factory shares, after it has checked its out-pointer
// and arguments: the object is constructed inside an exception frame, so that any
// failure of the allocation or the constructor becomes E_OUTOFMEMORY with *out
// left as it was (null), and on success *out holds the new object's one reference.
template <class T, class I, class... A>
HRESULT ProjNewObject(I** out, A&&... args) {
  T* obj = nullptr;
  try {
    obj = new T(std::forward<A>(args)...);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  *out = obj;
  return S_OK;
}

// Releases a held interface and clears the pointer.
template <class I>
void ProjRelease(I*& p) {
  if (p) {
    I* q = p;
    p = nullptr;
    q->Release();
  }
}

// A counted pointer to an interface: takes over a reference, releases it when done.
template <class I>
class CVelObjPtr {
 public:
  CVelObjPtr() = default;
  // Adopts the reference that `p` carries.
  static CVelObjPtr Adopt(I* p) {
    CVelObjPtr r;
    r.m_p = p;
    return r;
  }
  // Takes a reference of its own.
  explicit CVelObjPtr(I* p) : m_p(p) {
    if (m_p) m_p->AddRef();
  }
  CVelObjPtr(const CVelObjPtr& o) : CVelObjPtr(o.m_p) {}
  CVelObjPtr(CVelObjPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
  CVelObjPtr& operator=(const CVelObjPtr& o) {
    Reset(o.m_p);
    return *this;
  }
  CVelObjPtr& operator=(CVelObjPtr&& o) noexcept {
    if (this != std::addressof(o)) {
      I* old = std::exchange(m_p, std::exchange(o.m_p, nullptr));
      if (old) old->Release();
    }
    return *this;
  }
  ~CVelObjPtr() { ProjRelease(m_p); }
  // Holds `p` with a reference of its own; the new one is taken before the old is
  // released, so assigning the held object keeps it alive.
  void Reset(I* p = nullptr) {
    if (p) p->AddRef();
    I* old = std::exchange(m_p, p);
    if (old) old->Release();
  }
  // For factories and out-pointer operations: releases what is held and hands
  // out the slot that receives a new reference.
  I** operator&() {
    ProjRelease(m_p);
    return &m_p;
  }
  I* Detach() { return std::exchange(m_p, nullptr); }
  I* get() const { return m_p; }
  I* operator->() const { return m_p; }
  explicit operator bool() const { return m_p != nullptr; }

 private:
  I* m_p = nullptr;
};
