// "Definir responsável" / "Editar cargo": the role a responsible has on a private task,
// chosen among the three as radio cards; in edit mode the responsible may also be removed.

import { zodResolver } from "@hookform/resolvers/zod";
import { Controller, useForm } from "react-hook-form";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { Avatar } from "../../kit/avatar/Avatar";
import { Button } from "../../kit/ui/button";
import { Dialog, DialogContent, DialogDescription, DialogFooter, DialogHeader, DialogTitle } from "../../kit/ui/dialog";
import { RadioGroup, RadioGroupItem } from "../../kit/ui/radio-group";
import type { ResponsibleCandidate } from "./responsibleCandidates";
import { RESPONSIBLE_ROLES, ROLE_TEXTS, roleFormSchema, type ResponsibleRole, type RoleForm } from "./responsibleRoles";

export interface RoleQuestion {
  candidate: ResponsibleCandidate;
  mode: "add" | "edit";
  role: ResponsibleRole;
}

interface ResponsibleRoleDialogProps {
  question: RoleQuestion;
  onConfirm: (role: ResponsibleRole) => void;
  onRemove?: () => void;
  onClose: () => void;
}

export function ResponsibleRoleDialog({ question, onConfirm, onRemove, onClose }: ResponsibleRoleDialogProps) {
  const { t } = useTranslation();
  const { candidate, mode } = question;
  const { control, handleSubmit } = useForm<RoleForm>({ resolver: zodResolver(roleFormSchema), defaultValues: { role: question.role } });
  const submit = handleSubmit(({ role }) => onConfirm(role));
  return (
    <Dialog open onOpenChange={(open) => !open && onClose()}>
      <DialogContent data-slot="responsible-role-dialog" className="sm:max-w-md">
        <DialogHeader>
          <DialogTitle>{mode === "edit" ? t("edit_responsible_role_title", "Editar cargo") : t("assign_responsible_title", "Definir responsável")}</DialogTitle>
          <DialogDescription>{t("assign_responsible_description", "Escolha o cargo que o responsável terá nesta tarefa.")}</DialogDescription>
        </DialogHeader>
        <form id="responsible-role-form" onSubmit={(event) => void submit(event)} className="flex flex-col gap-4">
          <div className="flex items-center gap-3">
            <Avatar person={candidate.records} size="md" showTooltip={false} />
            <div className="min-w-0">
              <p className="truncate text-sm font-medium">{candidate.name}</p>
              {candidate.email && <p className="truncate text-xs text-muted-foreground">{candidate.email}</p>}
            </div>
          </div>
          <div className="flex flex-col gap-1">
            <p className="text-sm font-medium">{t("permissios_text", "Permissões")}</p>
            <p className="text-xs text-muted-foreground">{t("task.permission.description", "Escolha o que esta pessoa pode fazer na tarefa.")}</p>
          </div>
          <Controller
            control={control}
            name="role"
            render={({ field }) => (
              <RadioGroup value={field.value} onValueChange={field.onChange} aria-label={t("permissios_text", "Permissões")}>
                {RESPONSIBLE_ROLES.map((role) => {
                  const texts = ROLE_TEXTS[role];
                  return (
                    <label key={role} className="flex cursor-pointer items-start gap-3 rounded-lg border p-3 has-[[data-state=checked]]:border-primary">
                      <RadioGroupItem value={role} aria-label={t(...texts.title)} className="mt-0.5" />
                      <span className="flex flex-col">
                        <span className="text-sm font-medium">{t(...texts.title)}</span>
                        <span className="text-xs text-muted-foreground">{t(...texts.description)}</span>
                      </span>
                    </label>
                  );
                })}
              </RadioGroup>
            )}
          />
        </form>
        <DialogFooter className="gap-2">
          {mode === "edit" && onRemove && (
            <Button variant="ghost" className="mr-auto text-destructive" onClick={onRemove}>
              {t("remove_responsible", "Remover responsável")}
            </Button>
          )}
          <Button variant="outline" onClick={onClose}>
            {t("cancel", "Cancelar")}
          </Button>
          <Button type="submit" form="responsible-role-form">
            {mode === "edit" ? t("save", "Salvar") : t("confirm", "Confirmar")}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
