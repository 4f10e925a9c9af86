// The home section's favourites and environment tree: the folder answer in the order of its
// layout object, open and closed folders, dragging to reorder and move, the row actions and
// the environments a template is still creating.

import {
  closestCenter,
  DndContext,
  DragOverlay,
  PointerSensor,
  pointerWithin,
  useDroppable,
  useSensor,
  useSensors,
  type CollisionDetection,
  type DragEndEvent,
  type DragMoveEvent,
  type DragOverEvent,
  type DragStartEvent,
  type Modifier,
} from "@dnd-kit/core";
import { useQuery } from "@tanstack/react-query";
import { Plus } from "lucide-react";
import { useCallback, useContext, useMemo, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { useLocation, useNavigate } from "react-router";
import { EnvironmentContext } from "../../../core/currentEnvironment/environmentContext";
import { MemberHiddenGate } from "../../../core/enterprise/MemberHiddenGate";
import { useOptionalEnterpriseContext } from "../../../core/enterprise/enterpriseContext";
import { queryKeys } from "../../../core/query/queryKeys";
import { useAuth } from "../../../core/session/AuthProvider";
import { foldersQuery } from "../../../environments/environmentFolders";
import type { Environment } from "../../../environments/environmentRecords";
import { SidebarGroup, SidebarGroupLabel, SidebarMenu, SidebarMenuSkeleton, useSidebar } from "../../../kit/ui/sidebar";
import { environmentRoute, layoutNavKey, readLayoutNavState } from "../../layoutNavState";
import { useFrameEnterpriseUuid } from "../../frame/useFrameNavigation";
import { environmentsBelow, environmentTree, favoriteEnvironments, findFolderNode, type EnvironmentTree } from "./environmentTree";
import { planDrop, TOP_DROP_ZONE, type PointerOverRow } from "./treeDrop";
import { TreeContext, type EnvironmentPlace, type TreeContextValue, type TreeDialog } from "./treeContext";
import { TreeDialogs } from "./TreeDialogs";
import { EnvironmentButton, EnvironmentRow, FolderRow, PendingRow } from "./TreeRows";
import { useMemberPrefetch } from "./useMemberPrefetch";
import { useTemplateProgress } from "./useTemplateProgress";
import { useTreeDrops } from "./useTreeDrops";
import { useLayoutWriter, useOpenFolders } from "./useTreeLayout";

const DRAG_DISTANCE_PX = 8;

const verticalOnly: Modifier = ({ transform }) => ({ ...transform, x: 0 });

/** The item under the pointer, else the nearest one; never the dragged item itself. */
const underPointerOrNearest: CollisionDetection = (args) => {
  const others = { ...args, droppableContainers: args.droppableContainers.filter((container) => container.id !== args.active.id) };
  const hits = pointerWithin(others);
  return hits.length > 0 ? hits : closestCenter(others);
};

/** The name of a dragged row, shown under the pointer. */
function itemName(tree: EnvironmentTree, item: string): string {
  const folder = findFolderNode(tree, item);
  if (folder) return folder.folder.name;
  return [...tree.environments, ...tree.folders.flatMap(environmentsBelow)].find((environment) => `ambiente_${environment.id}` === item)?.name ?? "";
}

function TopDropZone() {
  const { setNodeRef, isOver } = useDroppable({ id: TOP_DROP_ZONE });
  return <li ref={setNodeRef} data-top-drop-zone className={`h-8 list-none rounded-md border border-dashed ${isOver ? "border-primary" : "border-sidebar-border"}`} />;
}

export function HomeTree() {
  const { t } = useTranslation();
  const navigate = useNavigate();
  const { pathname } = useLocation();
  const enterprise = useOptionalEnterpriseContext()?.enterprise;
  const userId = useAuth().user?.id;
  const enterpriseUuid = useFrameEnterpriseUuid();
  const environmentContext = useContext(EnvironmentContext);
  const { state: sidebarState } = useSidebar();
  const folders = useQuery(foldersQuery(enterprise?.id, userId));
  const answer = folders.data;
  const tree = useMemo(() => environmentTree(answer), [answer]);
  const favorites = useMemo(() => favoriteEnvironments(answer, tree), [answer, tree]);
  const memoryKey = layoutNavKey(userId, enterprise?.id);
  const writer = useLayoutWriter(enterprise?.id, userId);
  const { openFolders, toggle } = useOpenFolders(answer, memoryKey, writer);
  const pending = useTemplateProgress();
  const prefetch = useMemberPrefetch(environmentContext?.environment?.id);
  const [dialog, setDialog] = useState<TreeDialog | null>(null);
  const [dragging, setDragging] = useState<string | null>(null);
  const [nestTarget, setNestTarget] = useState<string | null>(null);
  const pointerY = useRef<{ start: number; now: number } | null>(null);
  const answerKey = useMemo(() => queryKeys.folders(enterprise?.id, userId), [enterprise?.id, userId]);
  const drop = useTreeDrops(answerKey, writer);
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: DRAG_DISTANCE_PX } }));

  const openEnvironment = useCallback(
    (environment: Environment, place: EnvironmentPlace) => {
      prefetch.hoverEnd(environment.id);
      void prefetch.prefetch(environment.id);
      const address =
        environmentRoute(enterpriseUuid, environment.uuid, readLayoutNavState(memoryKey)) ?? (enterpriseUuid && environment.uuid ? `/c/${enterpriseUuid}/e/${environment.uuid}/k` : null);
      if (!address || address === pathname) return;
      const chosen: Environment =
        place === "favorite"
          ? environment
          : place.top
            ? { ...environment, folder_id: place.top.id, breadcrumb: [{ id: place.top.id, name: place.top.name, type: "FOLDER" }] }
            : { ...environment, breadcrumb: [] };
      void environmentContext?.handleEnvironmentChange(chosen);
      void navigate(address);
    },
    [prefetch, enterpriseUuid, memoryKey, pathname, environmentContext, navigate],
  );

  const openFolderPage = useCallback(
    (folderId: number) => {
      const address = `/c/${enterpriseUuid}/f/${folderId}`;
      if (address !== pathname) void navigate(address);
    },
    [enterpriseUuid, pathname, navigate],
  );

  const context: TreeContextValue = {
    enterpriseUuid,
    pathname,
    collapsed: sidebarState === "collapsed",
    openFolders,
    toggle: (folderId, open) => {
      if (!dragging?.startsWith("folder_")) toggle(folderId, open);
    },
    dragging,
    nestTarget,
    prefetch,
    openEnvironment,
    openFolderPage,
    showDialog: setDialog,
  };

  const onDragStart = ({ active, activatorEvent }: DragStartEvent) => {
    const start = activatorEvent instanceof PointerEvent || activatorEvent instanceof MouseEvent ? activatorEvent.clientY : 0;
    pointerY.current = { start, now: start };
    setDragging(String(active.id));
  };
  const onDragMove = ({ delta }: DragMoveEvent) => {
    if (pointerY.current) pointerY.current.now = pointerY.current.start + delta.y;
  };
  const onDragOver = ({ active, over }: DragOverEvent) => {
    const overId = over ? String(over.id) : null;
    setNestTarget(String(active.id).startsWith("ambiente_") && overId?.startsWith("folder_") ? overId : null);
  };
  const onDragEnd = ({ active, over }: DragEndEvent) => {
    const pointer: PointerOverRow | null = over && pointerY.current ? { y: pointerY.current.now, top: over.rect.top, height: over.rect.height } : null;
    setDragging(null);
    setNestTarget(null);
    pointerY.current = null;
    void drop(planDrop(tree, writer.currentLayout(), openFolders, String(active.id), over ? String(over.id) : null, pointer));
  };
  const onDragCancel = () => {
    setDragging(null);
    setNestTarget(null);
  };

  return (
    <TreeContext.Provider value={context}>
      {favorites.length > 0 && (
        <SidebarGroup>
          <SidebarGroupLabel>{t("favorites_text", "Favoritos")}</SidebarGroupLabel>
          <SidebarMenu aria-label={t("favorites_text", "Favoritos")}>
            {favorites.map((environment) => (
              <li key={environment.id} className="group/row relative list-none">
                <EnvironmentButton environment={environment} place="favorite" />
              </li>
            ))}
          </SidebarMenu>
        </SidebarGroup>
      )}
      <SidebarGroup>
        <div className="flex items-center justify-between">
          <SidebarGroupLabel>{t("environment_text", "Ambientes")}</SidebarGroupLabel>
          <MemberHiddenGate>
            <button
              type="button"
              aria-label={t("register_folder_or_environment", "Cadastrar pasta ou ambiente")}
              className="rounded p-1 hover:bg-sidebar-accent"
              onClick={() => setDialog({ kind: "create", folderId: null })}
            >
              <Plus aria-hidden className="size-4" />
            </button>
          </MemberHiddenGate>
        </div>
        {folders.isLoading ? (
          <div data-tree-loading>
            <SidebarMenuSkeleton showIcon />
            <SidebarMenuSkeleton showIcon />
            <SidebarMenuSkeleton showIcon />
          </div>
        ) : (
          <DndContext
            sensors={sensors}
            modifiers={[verticalOnly]}
            collisionDetection={underPointerOrNearest}
            onDragStart={onDragStart}
            onDragMove={onDragMove}
            onDragOver={onDragOver}
            onDragEnd={onDragEnd}
            onDragCancel={onDragCancel}
          >
            <SidebarMenu aria-label={t("environment_text", "Ambientes")} className="gap-0" data-dragging={dragging ?? undefined}>
              {tree.folders.map((node) => (
                <FolderRow key={node.item} node={node} />
              ))}
              {tree.environments.map((environment) => (
                <EnvironmentRow key={environment.id} environment={environment} place={{ top: null }} level={null} />
              ))}
              {pending.map((entry) => (
                <PendingRow key={String(entry.templateId)} pending={entry} />
              ))}
              {dragging?.startsWith("folder_") && <TopDropZone />}
            </SidebarMenu>
            <DragOverlay>{dragging ? <div className="rounded-md bg-sidebar px-2 py-1.5 text-sm shadow-md">{itemName(tree, dragging)}</div> : null}</DragOverlay>
          </DndContext>
        )}
      </SidebarGroup>
      {enterprise && <TreeDialogs dialog={dialog} enterpriseId={enterprise.id} answerKey={answerKey} onClose={() => setDialog(null)} />}
    </TreeContext.Provider>
  );
}
