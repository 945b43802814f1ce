# The udev rule and the AppStream metainfo's modaliases, generated from the mice of
# device/mouse_model.h so that the ids are written once. A change to that header makes the next build
# configure again and rewrite both.
# Sets VOLTRANE_UDEV_RULE and VOLTRANE_METAINFO to the generated files.
set(mouse_model ${PROJECT_SOURCE_DIR}/device/mouse_model.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${mouse_model})
file(READ ${mouse_model} mouse_model_text)
set(hex4 "0x[0-9A-F][0-9A-F][0-9A-F][0-9A-F]")
string(REGEX MATCHALL "\\.busType = ${hex4},[^\n]*\n *\\.vendorId = ${hex4},\n *\\.productId = ${hex4},"
       mouse_ids "${mouse_model_text}")
if(NOT mouse_ids)
    message(FATAL_ERROR "device/mouse_model.h: no model with .busType, .vendorId and .productId as four "
                        "upper-case hex digits, one a line")
endif()
set(VOLTRANE_UDEV_MATCHES "")
set(VOLTRANE_MODALIASES "")
foreach(ids IN LISTS mouse_ids)
    string(REGEX MATCHALL "${hex4}" hex "${ids}")
    list(TRANSFORM hex REPLACE "^0x" "")
    list(GET hex 0 bus)
    list(GET hex 1 vendor)
    list(GET hex 2 product)
    # The kernel names the mouse's HID device "BBBB:VVVV:PPPP.NNNN".
    string(APPEND VOLTRANE_UDEV_MATCHES
           "SUBSYSTEM==\"hidraw\", KERNELS==\"${bus}:${vendor}:${product}.*\", TAG+=\"uaccess\"\n")
    string(APPEND VOLTRANE_MODALIASES "    <modalias>usb:v${vendor}p${product}d*</modalias>\n")
endforeach()
string(STRIP "${VOLTRANE_UDEV_MATCHES}" VOLTRANE_UDEV_MATCHES)
string(REGEX REPLACE "\n$" "" VOLTRANE_MODALIASES "${VOLTRANE_MODALIASES}")
set(VOLTRANE_UDEV_RULE ${CMAKE_BINARY_DIR}/res/70-voltrane.rules)
configure_file(${PROJECT_SOURCE_DIR}/res/70-voltrane.rules.in ${VOLTRANE_UDEV_RULE} @ONLY)
set(VOLTRANE_METAINFO ${CMAKE_BINARY_DIR}/res/${VOLTRANE_APP_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/res/${VOLTRANE_APP_ID}.metainfo.xml.in ${VOLTRANE_METAINFO} @ONLY)
