// The rows of the environment tree: folders (open or closed, with their sub-folders and
// environments), environments, and the environments a template is still creating.

import { useDraggable, useDroppable } from "@dnd-kit/core";
import { ChevronRight, Folder as FolderIcon, MoreHorizontal, Plus } from "lucide-react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { MemberHiddenGate } from "../../../core/enterprise/MemberHiddenGate";
import { shareLink, shareRoutes } from "../../../core/shareLinks";
import { EnvironmentIcon } from "../../../environments/environmentFolders";
import type { Environment } from "../../../environments/environmentRecords";
import { cn } from "../../../kit/cn";
import { toast } from "../../../kit/toast";
import { DropdownMenu, DropdownMenuContent, DropdownMenuItem, DropdownMenuTrigger } from "../../../kit/ui/dropdown-menu";
import { Spinner } from "../../../kit/ui/spinner";
import { environmentItem, isFolderOpen, MAX_FOLDER_LEVEL, type FolderNode } from "./environmentTree";
import { useTree, type EnvironmentPlace } from "./treeContext";
import type { PendingTemplate } from "./useTemplateProgress";

const indent = (level: number) => 16 + 18 * level;
const ENVIRONMENT_EXTRA = 22;

const canManage = (environment: Environment) => environment.can_manage === true || environment.can_manage === 1;

/** A row that can be dragged and dropped onto. */
function DragRow({ item, children, className }: { item: string; children: ReactNode; className?: string }) {
  const drag = useDraggable({ id: item });
  const drop = useDroppable({ id: item });
  return (
    <li
      ref={(node) => {
        drag.setNodeRef(node);
        drop.setNodeRef(node);
      }}
      data-item={item}
      className={cn("group/row relative list-none", drag.isDragging && "opacity-50", className)}
      {...drag.attributes}
      {...drag.listeners}
      tabIndex={undefined}
      role={undefined}
    >
      {children}
    </li>
  );
}

function RowMenu({ label, children }: { label: string; children: ReactNode }) {
  return (
    <DropdownMenu>
      <DropdownMenuTrigger asChild>
        <button type="button" aria-label={label} className="absolute right-1 top-1 rounded p-1 opacity-0 hover:bg-sidebar-accent focus:opacity-100 group-hover/row:opacity-100">
          <MoreHorizontal aria-hidden className="size-4" />
        </button>
      </DropdownMenuTrigger>
      <DropdownMenuContent align="end">{children}</DropdownMenuContent>
    </DropdownMenu>
  );
}

function EnvironmentActions({ environment }: { environment: Environment }) {
  const { t } = useTranslation();
  const { enterpriseUuid, showDialog } = useTree();
  const copyLink = async () => {
    try {
      await navigator.clipboard.writeText(shareLink(shareRoutes.environmentBoard(enterpriseUuid, environment.uuid)));
      toast.success(t("link_copied_successfully", "Link copiado com sucesso!"));
    } catch {
      toast.error(t("error_copying", "Erro ao copiar."));
    }
  };
  return (
    <RowMenu label={`Opções de ${environment.name}`}>
      {canManage(environment) && <DropdownMenuItem onSelect={() => showDialog({ kind: "edit-environment", environment })}>{t("edit_item", "Editar")}</DropdownMenuItem>}
      <DropdownMenuItem onSelect={() => void copyLink()}>{t("copy_link", "Copiar link")}</DropdownMenuItem>
      {canManage(environment) && <DropdownMenuItem onSelect={() => showDialog({ kind: "delete-environment", environment })}>{t("exclude_item", "Excluir")}</DropdownMenuItem>}
    </RowMenu>
  );
}

export function EnvironmentButton({ environment, place, padding }: { environment: Environment; place: EnvironmentPlace; padding?: number }) {
  const { pathname, prefetch, openEnvironment } = useTree();
  const active = pathname.includes(`/e/${environment.uuid}/`);
  return (
    <>
      <button
        type="button"
        data-active={active}
        aria-current={active ? "page" : undefined}
        className="flex w-full items-center gap-2 rounded-md py-1.5 pr-8 text-left text-sm hover:bg-sidebar-accent data-[active=true]:bg-sidebar-accent data-[active=true]:font-medium"
        style={{ paddingLeft: padding ?? 8 }}
        onClick={() => openEnvironment(environment, place)}
        onFocus={() => void prefetch.prefetch(environment.id)}
        onMouseEnter={() => prefetch.hoverStart(environment.id)}
        onMouseLeave={() => prefetch.hoverEnd(environment.id)}
      >
        <EnvironmentIcon environment={environment} size="xs" />
        <span className="truncate">{environment.name}</span>
      </button>
      <EnvironmentActions environment={environment} />
    </>
  );
}

export function EnvironmentRow({ environment, place, level }: { environment: Environment; place: EnvironmentPlace; level: number | null }) {
  return (
    <DragRow item={environmentItem(environment.id)}>
      <EnvironmentButton environment={environment} place={place} padding={level === null ? indent(0) : indent(level) + ENVIRONMENT_EXTRA} />
    </DragRow>
  );
}

function FolderActions({ node }: { node: FolderNode }) {
  const { t } = useTranslation();
  const { showDialog } = useTree();
  const { folder } = node;
  return (
    <MemberHiddenGate>
      <RowMenu label={`Opções da pasta ${folder.name}`}>
        <DropdownMenuItem onSelect={() => showDialog({ kind: "edit-folder", folder })}>{t("edit_item", "Editar")}</DropdownMenuItem>
        {node.level < MAX_FOLDER_LEVEL && <DropdownMenuItem onSelect={() => showDialog({ kind: "subfolder", folder })}>Nova subpasta</DropdownMenuItem>}
        <DropdownMenuItem onSelect={() => showDialog({ kind: "move-folder", folder })}>Mover para...</DropdownMenuItem>
        <DropdownMenuItem onSelect={() => showDialog({ kind: "delete-folder", folder })}>{t("exclude_item", "Excluir")}</DropdownMenuItem>
      </RowMenu>
    </MemberHiddenGate>
  );
}

function FolderFace({ node }: { node: FolderNode }) {
  const { folder } = node;
  return folder.emoji ? <span aria-hidden>{folder.emoji}</span> : <FolderIcon aria-hidden className="size-4 shrink-0" style={folder.color ? { color: folder.color } : undefined} />;
}

export function FolderRow({ node }: { node: FolderNode }) {
  const { t } = useTranslation();
  const { openFolders, pathname, toggle, dragging, nestTarget, collapsed, openFolderPage, showDialog } = useTree();
  const { folder } = node;
  const folderDragged = dragging?.startsWith("folder_") ?? false;
  const frozen = folderDragged && node.level === 0;
  const open = !frozen && isFolderOpen(node, openFolders, pathname);

  if (collapsed) {
    return (
      <DragRow item={node.item}>
        <button type="button" title={folder.name} aria-label={folder.name} className="flex size-8 items-center justify-center rounded-md hover:bg-sidebar-accent" onClick={() => openFolderPage(folder.id)}>
          <FolderFace node={node} />
        </button>
      </DragRow>
    );
  }

  return (
    <>
      <DragRow item={node.item} className={cn(nestTarget === node.item && "rounded-md ring-2 ring-primary")}>
        <button
          type="button"
          aria-expanded={open}
          disabled={frozen}
          className="flex w-full items-center gap-2 rounded-md py-1.5 pr-8 text-left text-sm hover:bg-sidebar-accent"
          style={{ paddingLeft: indent(node.level) }}
          onClick={() => toggle(folder.id, !open)}
        >
          <ChevronRight aria-hidden className={cn("size-3 shrink-0 transition-transform", open && "rotate-90")} />
          <FolderFace node={node} />
          <span className="truncate">{folder.name}</span>
        </button>
        <FolderActions node={node} />
      </DragRow>
      {open && (
        <>
          {node.folders.map((child) => (
            <FolderRow key={child.item} node={child} />
          ))}
          {node.environments.map((environment) => (
            <EnvironmentRow key={environment.id} environment={environment} place={{ top: node.top }} level={node.level} />
          ))}
          <MemberHiddenGate>
            <li className="list-none">
              <button
                type="button"
                className="flex w-full items-center gap-2 rounded-md py-1 text-left text-xs text-muted-foreground hover:bg-sidebar-accent"
                style={{ paddingLeft: indent(node.level) + ENVIRONMENT_EXTRA }}
                onClick={() => showDialog({ kind: "create", folderId: folder.id })}
              >
                <Plus aria-hidden className="size-3" />
                {t("add_environment", "Adicionar ambiente")}
              </button>
            </li>
          </MemberHiddenGate>
        </>
      )}
    </>
  );
}

export function PendingRow({ pending }: { pending: PendingTemplate }) {
  const { t } = useTranslation();
  return (
    <li
      className="flex list-none items-center gap-2 rounded-md py-1.5 text-sm opacity-60"
      style={{ paddingLeft: indent(0) }}
      title={`${pending.name} (${t("creating_environment", "Criando ambiente...")})`}
      data-pending-template
    >
      {pending.emoji ? <span aria-hidden>{pending.emoji}</span> : <span aria-hidden className="size-2.5 rounded-full" style={{ backgroundColor: pending.color || "#6b7280" }} />}
      <span className="truncate">{pending.name}</span>
      <Spinner className="size-3" />
    </li>
  );
}
