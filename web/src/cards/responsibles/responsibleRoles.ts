// The roles a responsible of a private task may have, with the form rule that accepts
// only these three.

import { z } from "zod";

export const RESPONSIBLE_ROLES = ["edit_content", "comment", "view"] as const;

export type ResponsibleRole = (typeof RESPONSIBLE_ROLES)[number];

export const roleFormSchema = z.object({ role: z.enum(RESPONSIBLE_ROLES) });

export type RoleForm = z.infer<typeof roleFormSchema>;

export const ROLE_TEXTS: Readonly<Record<ResponsibleRole, { title: [string, string]; description: [string, string] }>> = {
  edit_content: {
    title: ["task.permission.edit_content.title", "Pode editar o conteúdo"],
    description: ["task.permission.edit_content.description", "Pode editar todo o conteúdo da tarefa"],
  },
  comment: {
    title: ["task.permission.comment.title", "Comentar"],
    description: ["task.permission.comment.description", "Pode apenas comentar na tarefa"],
  },
  view: {
    title: ["task.permission.view.title", "Visualizar"],
    description: ["task.permission.view.description", "Pode apenas visualizar a tarefa"],
  },
};

export const isResponsibleRole = (value: unknown): value is ResponsibleRole => roleFormSchema.shape.role.safeParse(value).success;
