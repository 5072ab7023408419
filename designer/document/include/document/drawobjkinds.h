// The designer's vocabulary of widget kinds: type codes with their display
// names, drawing-tool types and project-file tags, the containers that accept
// each kind, and the registry in which the widget kinds' library registers one
// creator per kind (shapes also their filled one).
#pragma once

#include <QString>
#include <span>

#include "platform/wintypes.h"

class CDrawObj;

// Builds a widget of one kind at a page point; null when memory is short.
using DrawObjCreator = CDrawObj* (*)(int x, int y);

struct DrawObjKind {
  int type;          // designer type code 2..32
  int tool;          // drawing-tool type; 0 for none
  int toolFilled;    // the filled shape's tool type; 0 for none
  QString (*tag)();  // the project-file tag (CDrawObjPersist::TagType...)
  UINT containers;   // bit 1 << DRAWOBJ_IN_... per container that accepts it
};

// Every kind, by type code.
std::span<const DrawObjKind> DrawObjKinds();
// The kind of a type code; null for a code outside the table.
const DrawObjKind* FindDrawObjKind(int type);
// The tags a container accepts, in the order they are tried; empty for an
// unknown container kind.
std::span<const int> DrawObjTypesOf(int containerKind);

// Makes `create` the creator of the kind (and `createFilled` that of its filled
// form); FALSE for a code outside the table or a null creator. A later call
// replaces an earlier one.
BOOL RegisterDrawObjCreator(int type, DrawObjCreator create, DrawObjCreator createFilled = nullptr);
// Calls a kind's creator at (x, y); null without one or when it fails.
CDrawObj* CreateDrawObj(int type, BOOL filled, int x, int y);
// The creation step of a drawing tool: the widget of the tool type at (x, y),
// and in *dragHandle the handle the drag then moves (1, the second end, for a
// line; 4, bottom-right, for every other kind). Null for a tool type outside
// the table or a failed creator.
CDrawObj* CreateDrawObjForTool(int toolType, int x, int y, int* dragHandle);

// The display name of a type code (strings 1300..1330) into `name`, and its
// length; 0 and an empty name for a code outside the table.
int GetDrawObjTypeName(int type, QString& name);
