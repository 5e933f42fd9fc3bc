//KNN klasa='-1' row='3' col='3'  Continous={1 0 1}
//
//
*1 2 a$
*4 5 b$
*7 8 a$
%*
