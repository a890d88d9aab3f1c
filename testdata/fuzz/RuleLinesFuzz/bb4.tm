; Busy beaver of 4 states: 107 steps, 13 marks
; $START: A
A _ 1 r B
A 1 1 l B
B _ 1 l A
B 1 _ l C
C _ 1 r halt
C 1 1 l D
D _ 1 r D
D 1 _ r A
