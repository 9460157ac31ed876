# `cmake --install` puts the modules where Linux hosts look for them under the install prefix:
# <prefix>/lib/vst3/Tarnquill.vst3 and <prefix>/lib/vst/Tarnquill.so. For one user, configure with
# -DTARNQUILL_VST3_INSTALL_DIR=.vst3 -DTARNQUILL_VST2_INSTALL_DIR=.vst and install with --prefix ~
# (hosts scan ~/.vst3 and ~/.vst). The AAX module stays in the build tree: no host here loads it.
set(TARNQUILL_VST3_INSTALL_DIR lib/vst3 CACHE STRING "Folder for the VST3 bundle, relative to the install prefix")
set(TARNQUILL_VST2_INSTALL_DIR lib/vst CACHE STRING "Folder for the VST2 module, relative to the install prefix")

install(DIRECTORY "$<GENEX_EVAL:$<TARGET_PROPERTY:Tarnquill_VST3,JUCE_PLUGIN_ARTEFACT_FILE>>"
  DESTINATION ${TARNQUILL_VST3_INSTALL_DIR}
  USE_SOURCE_PERMISSIONS)
install(TARGETS Tarnquill_VST
  LIBRARY DESTINATION ${TARNQUILL_VST2_INSTALL_DIR})
