; Erases every other x; a y is passed over without counting
; $START: erase
erase x _ r keep
keep  x * r erase
*	y * r *       ; over a y in either state
*     _ * * halt
