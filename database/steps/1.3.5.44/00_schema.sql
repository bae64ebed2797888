/* Schema step from 1.3.5.44 to 1.3.5.45: tables, columns, keys, indexes and rows. */

/* This step changes no table, column, index or row; its procedures are in
   the other files of this folder. */
