// The field visibility menu of the task details: a switch per field for whether the
// details show it at the card's level, and the way to add a custom field.

import { Eye } from "lucide-react";
import { lazy, Suspense, useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useEnvironmentContext } from "../../core/currentEnvironment/environmentContext";
import { Button } from "../../kit/ui/button";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuLabel, DropdownMenuSeparator, DropdownMenuTrigger } from "../../kit/ui/dropdown-menu";
import { Switch } from "../../kit/ui/switch";
import type { CustomField } from "../cardRecords";
import { fieldVisibility, isShownInDetails, NATIVE_FIELD_ROWS, nextVisibility } from "./fieldVisibilityRows";

const NewCustomFieldDialog = lazy(() => import("../fields/definitions/NewCustomFieldDialog"));

export function FieldVisibilityMenu({ level, customFields }: { level: number; customFields: readonly CustomField[] }) {
  const { t } = useTranslation();
  const { environment, getLevelFieldVisibility, updateFieldVisibility } = useEnvironmentContext();
  const [adding, setAdding] = useState(false);
  const levelText = String(level);
  const rows = [
    ...NATIVE_FIELD_ROWS.map(({ key, label: [labelKey, fallback] }) => ({ key, label: t(labelKey, fallback) })),
    ...customFields.map((field) => ({ key: `custom_${field.id}`, label: field.name })),
  ];

  const flip = (key: string, visibility: string) => {
    if (environment) updateFieldVisibility(key, nextVisibility(visibility), levelText);
  };

  return (
    <>
      <DropdownMenu>
        <DropdownMenuTrigger asChild>
          <Button variant="ghost" size="icon" aria-label={t("fields_visibility_title", "Visibilidade dos campos")}>
            <Eye className="size-4" aria-hidden />
          </Button>
        </DropdownMenuTrigger>
        <DropdownMenuContent align="end" className="w-64">
          <DropdownMenuLabel>{t("fields_visible", "Campos visíveis")}</DropdownMenuLabel>
          {rows.map(({ key, label }) => {
            const visibility = fieldVisibility(environment, getLevelFieldVisibility, key, levelText);
            return (
              <DropdownMenuItem key={key} onSelect={(event) => event.preventDefault()} className="justify-between">
                <span>{label}</span>
                <Switch aria-label={label} checked={isShownInDetails(visibility)} onCheckedChange={() => flip(key, visibility)} />
              </DropdownMenuItem>
            );
          })}
          <DropdownMenuSeparator />
          <DropdownMenuItem onSelect={() => setAdding(true)}>{t("add_field", "Adicionar campo")}</DropdownMenuItem>
        </DropdownMenuContent>
      </DropdownMenu>
      {adding && (
        <Suspense fallback={null}>
          <NewCustomFieldDialog open={adding} onOpenChange={setAdding} />
        </Suspense>
      )}
    </>
  );
}
