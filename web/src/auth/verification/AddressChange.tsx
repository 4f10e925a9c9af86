// One contact of the account with its inline change: the shown value gives way to a field;
// saving an empty or unchanged value only closes it, a refusal keeps the typed value.

import { useState, type ReactNode } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Button } from "../../kit/ui/button";
import { Spinner } from "../../kit/ui/spinner";

interface AddressChangeProps {
  label: string;
  /** The current value; empty when there is none. */
  current: string;
  /** Shown instead of an empty value. */
  emptyText?: string;
  changeLabel: string;
  /** The field, given its value and the change handler. */
  field: (value: string, onChange: (value: string) => void) => ReactNode;
  /** Sends the new value; resolves when it was taken, else false. */
  save: (value: string) => Promise<boolean>;
}

export function AddressChange({ label, current, emptyText = "", changeLabel, field, save }: AddressChangeProps) {
  const { t } = useTranslation();
  const [editing, setEditing] = useState(false);
  const [value, setValue] = useState(current);
  const [saving, setSaving] = useState(false);

  const open = () => {
    setValue(current);
    setEditing(true);
  };

  const submit = async () => {
    const next = value.trim();
    if (next === "" || next === current) {
      setEditing(false);
      return;
    }
    setSaving(true);
    const taken = await save(next);
    setSaving(false);
    if (taken) setEditing(false);
  };

  if (!editing) {
    return (
      <div className="flex items-center justify-between gap-3 text-sm">
        <div className="flex min-w-0 flex-col">
          <span className="text-muted-foreground">{label}</span>
          <span className="truncate font-medium">{current || emptyText}</span>
        </div>
        <Button type="button" variant="link" size="sm" onClick={open}>
          {changeLabel}
        </Button>
      </div>
    );
  }
  return (
    <form
      className="flex flex-col gap-2"
      aria-label={changeLabel}
      onSubmit={(event) => {
        event.preventDefault();
        void submit();
      }}
    >
      {field(value, setValue)}
      <div className="flex justify-end gap-2">
        <Button type="button" variant="ghost" size="sm" disabled={saving} onClick={() => setEditing(false)}>
          {t("cancel", "Cancelar")}
        </Button>
        <Button type="submit" size="sm" disabled={saving}>
          {saving && <Spinner aria-hidden />}
          {t("save", "Salvar")}
        </Button>
      </div>
    </form>
  );
}
