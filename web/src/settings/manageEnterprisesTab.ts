// The tab of the enterprises page, from the address parameter `tab`.

export const MANAGE_ENTERPRISES_TABS = ["todos", "ativos", "convites", "excluidos"] as const;
export type ManageEnterprisesTab = (typeof MANAGE_ENTERPRISES_TABS)[number];

/** "todos" for anything that is not one of the tabs. */
export function parseManageEnterprisesTab(value: string | null | undefined): ManageEnterprisesTab {
  return (MANAGE_ENTERPRISES_TABS as readonly string[]).includes(value ?? "") ? (value as ManageEnterprisesTab) : "todos";
}
