# Moves every entry of STAGING into DEST, replacing what DEST holds under the
# same name, so files the generators no longer write do not linger.
file(GLOB entries RELATIVE ${STAGING} ${STAGING}/*)
foreach(entry ${entries})
  file(REMOVE_RECURSE ${DEST}/${entry})
  file(RENAME ${STAGING}/${entry} ${DEST}/${entry})
endforeach()
file(REMOVE_RECURSE ${STAGING})
