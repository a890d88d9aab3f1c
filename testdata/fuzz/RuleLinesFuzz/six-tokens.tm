; copies a mark
0 1 1 r 0
0 _ 1 l 1 x
1 1 1 l 1
