#include "uQuerraHelper.h"

namespace Querra {

// FIELD_TYPE spells the column's type as it would be declared. Every branch
// is a VARCHAR, so 'CHAR(n) ' keeps its trailing blank and shorter names are
// not padded. Text lengths are in characters: the catalogue holds bytes, so
// they are divided by the character set's bytes per character. The indices
// and constraints of a column are found through its own relation, and the
// default source (a blob, which cannot be grouped) is read as text.
QString THelper::GetFirebirdFieldListSql() {
    return QStringLiteral(R"(select
  trim(rf.RDB$RELATION_NAME) as "TABLE_NAME",
  trim(rf.RDB$FIELD_NAME) as "FIELD_NAME",
  case f.RDB$FIELD_TYPE
    when 11 then cast('D_FLOAT' as varchar(60))
    when 27 then cast('DOUBLE' as varchar(60))
    when 10 then cast('FLOAT' as varchar(60))
    when 9 then cast('QUAD' as varchar(60))
    when 45 then cast('BLOB_ID' as varchar(60))
    when 261 then cast('BLOB SUB_TYPE ' || f.RDB$FIELD_SUB_TYPE as varchar(60))
    when 40 then cast('CSTRING(' || (f.RDB$FIELD_LENGTH / coalesce(cs.RDB$BYTES_PER_CHARACTER, 1)) || ')' as varchar(60))
    when 14 then cast('CHAR(' || (f.RDB$FIELD_LENGTH / coalesce(cs.RDB$BYTES_PER_CHARACTER, 1)) || ') ' as varchar(60))
    when 37 then cast('VARCHAR(' || (f.RDB$FIELD_LENGTH / coalesce(cs.RDB$BYTES_PER_CHARACTER, 1)) || ')' as varchar(60))
    when 12 then cast('DATE' as varchar(60))
    when 13 then cast('TIME' as varchar(60))
    when 35 then cast('TIMESTAMP' as varchar(60))
    else case
      when f.RDB$FIELD_TYPE in (7, 8, 16) then case coalesce(f.RDB$FIELD_SUB_TYPE, 0)
        when 0 then cast(case f.RDB$FIELD_TYPE when 7 then 'SMALLINT' when 8 then 'INTEGER' else 'INT64' end as varchar(60))
        when 1 then cast('NUMERIC(' || f.RDB$FIELD_PRECISION || ', ' || (-f.RDB$FIELD_SCALE) || ')' as varchar(60))
        when 2 then cast('DECIMAL(' || f.RDB$FIELD_PRECISION || ', ' || (-f.RDB$FIELD_SCALE) || ')' as varchar(60))
        else cast('UNKNOWN' as varchar(60)) end
      else cast('UNKNOWN' as varchar(60)) end
  end as "FIELD_TYPE",
  trim(cs.RDB$CHARACTER_SET_NAME) as "FIELD_CHARSET",
  trim(co.RDB$COLLATION_NAME) as "FIELD_COLLATION",
  min(trim(ix.CONSTRAINT_TYPE)) as "FIELD_CONSTRAINT",
  min(trim(ix.INDEX_NAME)) as "FIELD_IDX",
  cast(coalesce(rf.RDB$DEFAULT_SOURCE, f.RDB$DEFAULT_SOURCE) as varchar(8000)) as "FIELD_DEFAULT",
  case when coalesce(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0) = 1 then 0 else 1 end as "FIELD_ALLOW_NULL",
  rf.RDB$FIELD_POSITION as "Pos"
from RDB$RELATION_FIELDS rf
  join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME
  join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE
  left join RDB$CHARACTER_SETS cs on cs.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID
  left join RDB$COLLATIONS co on co.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID
    and co.RDB$COLLATION_ID = coalesce(rf.RDB$COLLATION_ID, f.RDB$COLLATION_ID, 0)
  left join (
    select s.RDB$FIELD_NAME as FIELD_NAME, i.RDB$RELATION_NAME as RELATION_NAME,
      i.RDB$INDEX_NAME as INDEX_NAME, rc.RDB$CONSTRAINT_TYPE as CONSTRAINT_TYPE
    from RDB$INDEX_SEGMENTS s
      join RDB$INDICES i on i.RDB$INDEX_NAME = s.RDB$INDEX_NAME
      left join RDB$RELATION_CONSTRAINTS rc on rc.RDB$INDEX_NAME = i.RDB$INDEX_NAME
  ) ix on ix.RELATION_NAME = rf.RDB$RELATION_NAME and ix.FIELD_NAME = rf.RDB$FIELD_NAME
where r.RDB$VIEW_BLR is null and coalesce(r.RDB$SYSTEM_FLAG, 0) = 0
group by 1, 2, 3, 4, 5, 8, 9, 10
order by 1, 10)");
}

QString THelper::GetMsSqlFieldListSql() {
    return QStringLiteral(
        "select I.TABLE_NAME, I.COLUMN_NAME, DATA_TYPE,CHARACTER_MAXIMUM_LENGTH, DOMAIN_NAME, "
        "a.CONSTRAINT_NAME, "
        "a.CONSTRAINT_TYPE, CHARACTER_SET_NAME, COLLATION_NAME, COLUMN_DEFAULT, IS_NULLABLE, "
        "ORDINAL_POSITION "
        "from INFORMATION_SCHEMA.COLUMNS I left join (SELECT tc.TABLE_NAME, ccu.COLUMN_NAME, "
        "tc.CONSTRAINT_NAME, "
        "CONSTRAINT_TYPE FROM INFORMATION_SCHEMA.TABLE_CONSTRAINTS tc join "
        "INFORMATION_SCHEMA.CONSTRAINT_COLUMN_USAGE as ccu on ccu.CONSTRAINT_NAME = tc.CONSTRAINT_NAME) as a "
        "on  "
        "I.TABLE_NAME = a.TABLE_NAME and I.COLUMN_NAME = a.COLUMN_NAME order by I.TABLE_NAME");
}

} // namespace Querra
