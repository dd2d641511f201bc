unit U;
const
  SHello='Hallo wereld';
  SIt='Jan''s boek';
  SThree='A'+#13+
    'B'+
    'C';
  a''b='x';
  if s='' then
