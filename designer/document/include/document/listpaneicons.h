// The five 24 x 24 pictures of the list panes' toolbars: add, delete, up, down,
// select all (the widget list uses delete, up and down).
#pragma once

#include <QIcon>

// Picture 0 ... 4; an empty icon for another index.
QIcon ListPaneIcon(int index);
