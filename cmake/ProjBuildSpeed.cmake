# Two ways of parsing the common headers less often, given to every target of the
# source tree by proj_speed_up_builds().
#
# Unity builds: the C++ sources of a target are compiled in batches, each batch one
# file that includes its members, so that their headers are parsed once a batch.
# Names a source keeps to itself (anonymous namespaces, statics) must therefore differ
# between the sources of one target. Targets with C sources keep plain builds.
#
# Precompiled headers: the Qt, GoogleTest and standard headers that nearly every file
# parses again are compiled once per group of targets whose flags match, and every
# member reuses that one precompiled header:
#   lib   libraries on Qt Widgets (-fPIC)
#   exe   programs and tools on Qt Widgets (-fPIE)
#   test  test programs (-fPIE, GoogleTest besides)
# Only outside headers go in, so the project's headers change no precompiled header.
# QGuiApplication and QApplication stay out: each redefines qApp as a cast to itself,
# which must follow what the file itself includes.
# Targets with C sources, or without Qt Widgets among their links, keep plain builds.

set(PROJ_UNITY_BATCH 8 CACHE STRING "C++ sources per unity batch (0: a target's all in one)")

set(PROJ_PCH_STD <algorithm> <array> <cmath> <cstring> <functional> <map> <memory> <set> <string>
                 <utility> <vector>)
set(PROJ_PCH_QT <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDebug> <QtCore/QDir>
                <QtCore/QFile> <QtCore/QFileInfo> <QtCore/QHash> <QtCore/QList> <QtCore/QMap>
                <QtCore/QObject> <QtCore/QPointer> <QtCore/QProcess> <QtCore/QSettings> <QtCore/QString>
                <QtCore/QStringList> <QtCore/QTemporaryDir> <QtCore/QTimer> <QtCore/QVariant>
                <QtGui/QAction> <QtGui/QColor> <QtGui/QFont> <QtGui/QImage> <QtGui/QKeyEvent> <QtGui/QMouseEvent>
                <QtGui/QPainter> <QtGui/QPixmap> <QtWidgets/QAbstractItemView>
                <QtWidgets/QCheckBox> <QtWidgets/QComboBox> <QtWidgets/QDialog>
                <QtWidgets/QFormLayout> <QtWidgets/QGridLayout> <QtWidgets/QBoxLayout> <QtWidgets/QLabel>
                <QtWidgets/QLineEdit> <QtWidgets/QMenu> <QtWidgets/QPlainTextEdit> <QtWidgets/QPushButton>
                <QtWidgets/QScrollBar> <QtWidgets/QWidget>)
# QtTest stays out: it defines each test program's own folders, which would make the
# header differ between them.
set(PROJ_PCH_TEST <gtest/gtest.h>)

# The target that owns a group's precompiled header: a tiny target of the group's kind
# built with the group's flags, which the members wait for.
function(_proj_pch_donor group out)
  set(donor proj_pch_${group})
  if(NOT TARGET ${donor})
    set(src ${CMAKE_BINARY_DIR}/pch/${group}.cpp)
    if(group STREQUAL "lib")
      file(CONFIGURE OUTPUT ${src} CONTENT "// The precompiled header's owner; nothing of its own.\n")
      add_library(${donor} OBJECT ${src})
      target_link_libraries(${donor} PRIVATE Qt6::Widgets)
    else()
      file(CONFIGURE OUTPUT ${src} CONTENT "int main() { return 0; }\n")
      add_executable(${donor} EXCLUDE_FROM_ALL ${src})
      # Out of bin/: it is built only for its header and is no program of ours.
      set_target_properties(${donor} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pch)
      target_link_libraries(${donor} PRIVATE Qt6::Widgets)
      if(group STREQUAL "test")
        target_link_libraries(${donor} PRIVATE GTest::gtest)
      endif()
    endif()
    set(headers ${PROJ_PCH_STD} ${PROJ_PCH_QT})
    if(group STREQUAL "test")
      list(APPEND headers ${PROJ_PCH_TEST})
    endif()
    target_precompile_headers(${donor} PRIVATE ${headers})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
      # No time stamp in the precompiled header, so that the compiler cache can keep it.
      target_compile_options(${donor} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
  endif()
  set(${out} ${donor} PARENT_SCOPE)
endfunction()

# Whether <target> links Qt6::Widgets, directly or through the project's own libraries.
function(_proj_links_widgets target out)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue t)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" t "${t}")
    if(t STREQUAL "Qt6::Widgets")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${t} OR t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(imported ${t} IMPORTED)
    if(imported)
      continue()
    endif()
    foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libs ${t} ${prop})
      if(libs)
        list(APPEND queue ${libs})
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(_proj_speed_up_target target)
  get_target_property(type ${target} TYPE)
  get_target_property(sources ${target} SOURCES)
  if(NOT sources OR "${sources}" MATCHES "\\.c(;|$)" OR NOT "${sources}" MATCHES "\\.cpp(;|$)")
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PROJ_UNITY_BATCH})
  _proj_links_widgets(${target} widgets)
  if(NOT widgets)
    return()
  endif()
  get_target_property(libs ${target} LINK_LIBRARIES)
  if(type STREQUAL "EXECUTABLE")
    if("GTest::gtest" IN_LIST libs)
      set(group test)
    else()
      set(group exe)
    endif()
  elseif(type MATCHES "^(SHARED|MODULE|STATIC)_LIBRARY$")
    set(group lib)
  else()
    return()
  endif()
  _proj_pch_donor(${group} donor)
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()

# proj_speed_up_builds(): unity batches and its group's header for every target.
function(proj_speed_up_builds)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_directory_property(subdirs DIRECTORY ${dir} SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_directory_property(targets DIRECTORY ${dir} BUILDSYSTEM_TARGETS)
    foreach(t ${targets})
      if(NOT t MATCHES "^proj_pch_")
        _proj_speed_up_target(${t})
      endif()
    endforeach()
  endwhile()
endfunction()
