; Adds one to a binary number; the head starts on its first digit
0 * * r 0       ; walk right over the digits
0 _ _ l carry
carry 1 0 l carry
carry 0 1 * halt
carry _ 1 * halt
