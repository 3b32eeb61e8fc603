# Writes the fonts' notice: the credits, then the licence of each face as Debian ships it.
# Takes OUTPUT, HEADER, OFL (the monospace face's copyright file) and LGPL (the licence of Wine's fonts).
file(READ ${HEADER} header)
file(READ ${OFL} ofl)
file(READ ${LGPL} lgpl)
set(rule "\n------------------------------------------------------------------------------\n\n")
file(WRITE ${OUTPUT} "${header}${rule}${ofl}${rule}${lgpl}")
