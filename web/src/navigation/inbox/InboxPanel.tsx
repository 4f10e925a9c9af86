// The inbox panel at the frame's right edge, opened through the inbox panel state: the
// current enterprise's inbox and archived items, paged as the list scrolls, and the user's
// pending invitations below the inbox.

import { X } from "lucide-react";
import { motion } from "motion/react";
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "../../kit/hooks/useTranslation";
import { useOptionalEnterpriseContext } from "../../core/enterprise/enterpriseContext";
import {
  useArchiveAllNotifications,
  useMarkAllNotificationsRead,
  useUnarchiveAllNotifications,
} from "../../core/notifications/inbox/inboxMutations";
import { isChatNotification, type InboxNotification } from "../../core/notifications/inbox/inboxNotification";
import { useInboxNotificationPages } from "../../core/notifications/inbox/inboxQueries";
import { cn } from "../../kit/cn";
import { Button } from "../../kit/ui/button";
import { Skeleton } from "../../kit/ui/skeleton";
import { useInvitations } from "../../settings/useInvitations";
import { useInboxPanel } from "./InboxPanelProvider";
import { InvitationRow, type InvitationAnswers } from "./InvitationCards";
import { NotificationRow } from "./NotificationRow";

type Tab = "inbox" | "archived";

const SENTINEL_MARGIN = "200px";

function useInboxList(status: Tab, enabled: boolean) {
  const enterpriseUuid = useOptionalEnterpriseContext()?.enterprise?.uuid;
  const query = useInboxNotificationPages(status, enterpriseUuid, enabled && Boolean(enterpriseUuid));
  const items = (query.data?.pages ?? []).flatMap((page) => page.data).filter((item) => !isChatNotification(item));
  return { ...query, items };
}

/** Asks for the next page when the marker after the last row comes within 200 px of the list's visible area. */
function useNextPageSentinel(scrollArea: HTMLElement | null, onNear: () => void) {
  const [sentinel, setSentinel] = useState<HTMLElement | null>(null);
  const near = useRef(onNear);
  useEffect(() => {
    near.current = onNear;
  });
  useEffect(() => {
    if (!sentinel || !scrollArea) return;
    const observer = new IntersectionObserver((entries) => entries.some((entry) => entry.isIntersecting) && near.current(), {
      root: scrollArea,
      rootMargin: SENTINEL_MARGIN,
    });
    observer.observe(sentinel);
    return () => observer.disconnect();
  }, [sentinel, scrollArea]);
  return setSentinel;
}

function SkeletonRow() {
  return (
    <li aria-hidden className="flex gap-3 px-4 py-3">
      <Skeleton className="size-9 rounded-full" />
      <div className="flex flex-1 flex-col gap-2">
        <Skeleton className="h-4 w-2/3" />
        <Skeleton className="h-3 w-full" />
      </div>
    </li>
  );
}

function Invitations({ answers }: { answers: InvitationAnswers }) {
  const { t } = useTranslation();
  if (!answers.isLoading && answers.invites.length === 0) return null;
  return (
    <section className="border-t">
      <h3 className="px-4 pt-3 text-xs font-medium text-muted-foreground uppercase">{t("invites_text", "Convites")}</h3>
      <ul>
        {answers.isLoading ? <SkeletonRow /> : answers.invites.map((invite) => <InvitationRow key={invite.id} invite={invite} answers={answers} />)}
      </ul>
    </section>
  );
}

function EmptyState({ title, description }: { title: string; description?: string }) {
  return (
    <div className="flex flex-col items-center gap-1 px-6 py-12 text-center">
      <p className="text-sm font-medium">{title}</p>
      {description && <p className="text-xs text-muted-foreground">{description}</p>}
    </div>
  );
}

function NotificationList({ status, items, list, scrollArea }: { status: Tab; items: InboxNotification[]; list: ReturnType<typeof useInboxList>; scrollArea: HTMLElement | null }) {
  const setSentinel = useNextPageSentinel(scrollArea, () => {
    if (list.hasNextPage && !list.isFetchingNextPage) void list.fetchNextPage();
  });
  return (
    <ul aria-label={status}>
      {items.map((item) => (
        <NotificationRow key={item.id} item={item} archived={status === "archived"} />
      ))}
      {(list.isLoading || list.isFetchingNextPage) && <SkeletonRow />}
      <li ref={setSentinel} aria-hidden className="h-px" />
    </ul>
  );
}

function InboxTab({ scrollArea }: { scrollArea: HTMLElement | null }) {
  const { t } = useTranslation();
  const list = useInboxList("inbox", true);
  const answers = useInvitations();
  const hasInvites = answers.invites.length > 0 || answers.isLoading;
  if (!list.isLoading && list.items.length === 0 && !hasInvites) {
    return (
      <EmptyState
        title={t("no_notifications_found", "Nenhuma notificação encontrada.")}
        description={t("inbox_empty_description", "Quando algo precisar da sua atenção, aparece aqui.")}
      />
    );
  }
  return (
    <>
      <NotificationList status="inbox" items={list.items} list={list} scrollArea={scrollArea} />
      <Invitations answers={answers} />
    </>
  );
}

function ArchivedTab({ scrollArea }: { scrollArea: HTMLElement | null }) {
  const { t } = useTranslation();
  const list = useInboxList("archived", true);
  if (!list.isLoading && list.items.length === 0) return <EmptyState title={t("no_archived_notifications", "Nenhuma notificação arquivada")} />;
  return <NotificationList status="archived" items={list.items} list={list} scrollArea={scrollArea} />;
}

function HeaderActions({ tab }: { tab: Tab }) {
  const { t } = useTranslation();
  const enterpriseId = useOptionalEnterpriseContext()?.enterprise?.id;
  const inbox = useInboxList("inbox", tab === "inbox");
  const archived = useInboxList("archived", tab === "archived");
  const markAll = useMarkAllNotificationsRead(enterpriseId);
  const archiveAll = useArchiveAllNotifications();
  const unarchiveAll = useUnarchiveAllNotifications();
  const unread = inbox.items.filter((item) => item.verified !== true).length;
  if (tab === "archived") {
    return (
      <Button size="sm" variant="ghost" disabled={unarchiveAll.isPending || archived.items.length === 0} onClick={() => unarchiveAll.mutate()}>
        {t("unarchive_all", "Desarquivar todas")}
      </Button>
    );
  }
  return (
    <>
      {unread > 0 && (
        <Button size="sm" variant="ghost" onClick={() => markAll.mutate()}>
          {t("mark_all_as_read", "Marcar todas como lidas")}
        </Button>
      )}
      <Button size="sm" variant="ghost" disabled={archiveAll.isPending || inbox.items.length === 0} onClick={() => archiveAll.mutate()}>
        {t("archive_all", "Arquivar todas")}
      </Button>
    </>
  );
}

function TabButton({ tab, current, onSelect, badge, label }: { tab: Tab; current: Tab; onSelect: (tab: Tab) => void; badge?: number; label: string }) {
  return (
    <button
      type="button"
      role="tab"
      aria-selected={tab === current}
      onClick={() => onSelect(tab)}
      className={cn("flex items-center gap-1.5 border-b-2 border-transparent px-1 py-2 text-sm text-muted-foreground", tab === current && "border-primary font-medium text-foreground")}
    >
      {label}
      {badge !== undefined && badge > 0 && <span className="rounded-full bg-primary px-1.5 text-[11px] text-primary-foreground">{badge}</span>}
    </button>
  );
}

function PanelBody() {
  const { t } = useTranslation();
  const { close } = useInboxPanel();
  const [tab, setTab] = useState<Tab>("inbox");
  const [scrollArea, setScrollArea] = useState<HTMLElement | null>(null);
  const unread = useInboxList("inbox", true).items.filter((item) => item.verified !== true).length;
  return (
    <>
      <header className="flex items-center justify-between gap-2 border-b px-4 py-3">
        <h2 className="font-medium">{t("text_notification", "Notificações")}</h2>
        <button type="button" onClick={close} aria-label={t("close_text", "Fechar")} className="rounded p-1 text-muted-foreground hover:bg-accent">
          <X aria-hidden className="size-4" />
        </button>
      </header>
      <div className="flex items-center justify-between gap-2 border-b px-4">
        <div role="tablist" className="flex gap-4">
          <TabButton tab="inbox" current={tab} onSelect={setTab} badge={unread} label={t("inbox", "Caixa de entrada")} />
          <TabButton tab="archived" current={tab} onSelect={setTab} label={t("archived", "Arquivado")} />
        </div>
        <div className="flex items-center gap-1">
          <HeaderActions tab={tab} />
        </div>
      </div>
      <div ref={setScrollArea} data-slot="inbox-scroll-area" className="min-h-0 flex-1 overflow-y-auto">
        {tab === "inbox" ? <InboxTab scrollArea={scrollArea} /> : <ArchivedTab scrollArea={scrollArea} />}
      </div>
    </>
  );
}

export function InboxPanel() {
  const { t } = useTranslation();
  const { isOpen, close } = useInboxPanel();
  return (
    <div data-slot="inbox-panel-layer" className={cn("fixed inset-0 top-12 z-40 overflow-hidden", !isOpen && "pointer-events-none")}>
      {isOpen && <div data-slot="inbox-overlay" aria-hidden className="absolute inset-0" onClick={close} />}
      <motion.aside
        role="dialog"
        aria-label={t("text_notification", "Notificações")}
        aria-hidden={!isOpen}
        initial={false}
        animate={{ x: isOpen ? 0 : "100%" }}
        transition={{ type: "spring", stiffness: 380, damping: 36 }}
        className="absolute inset-y-0 right-0 flex w-full flex-col border-l bg-background shadow-xl sm:w-[400px]"
      >
        {isOpen && <PanelBody />}
      </motion.aside>
    </div>
  );
}
